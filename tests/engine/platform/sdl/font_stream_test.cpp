// The cached font stream reads what the file holds, wherever a read starts
// and ends, and serves the font renderer the same glyphs as a plain file.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/sdl/font_files.h"
#include "engine/platform/sdl/font_stream.h"
#include "support/scoped_temp_dir.h"

namespace engine::sdl {
namespace {

// Deleter for the Stream alias. unique_ptr never calls its deleter on a null pointer, so a failed
// open can be held in a Stream without a close on nothing.
struct CloseStream {
  void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using Stream = std::unique_ptr<SDL_RWops, CloseStream>;

class FontStreamTest : public ::testing::Test {
 protected:
  // Several blocks' worth and a ragged end, so reads cross block edges and the end.
  static constexpr std::size_t kFileBytes = 8 * 4096 + 1234;

  // Fills a 34002-byte file (8 * 4096 + 1234) and keeps the same bytes in data_ as the reference
  // for every read. The fixed seed gives the same contents on each run, so a failure can be
  // repeated.
  FontStreamTest() : path_((dir_.Path() / "font.bin").string()) {
    std::mt19937 random(7);
    data_.resize(kFileBytes);
    for (char& c : data_) c = static_cast<char>(random());
    std::ofstream(path_, std::ios::binary).write(data_.data(), static_cast<std::streamsize>(data_.size()));
  }

  // Declared before path_, which is initialised from it; members are built in declaration order.
  testing_support::ScopedTempDir dir_;
  std::string path_;
  std::vector<char> data_;
};

// One stream runs through the whole table, so the order of the cases matters: what an earlier read
// left in the cache, and where it stopped, is the starting state of the next one.
TEST_F(FontStreamTest, ReadsWhatTheFileHoldsFromAnyPlace) {
  const Stream stream(OpenFontStream(path_));
  ASSERT_NE(stream, nullptr) << SDL_GetError();
  EXPECT_EQ(SDL_RWsize(stream.get()), static_cast<Sint64>(kFileBytes));
  const Sint64 end = static_cast<Sint64>(kFileBytes);
  const struct Case {
    const char* what;
    Sint64 offset;
    int whence;
    std::size_t size, count;
  } cases[] = {
      {"the start", 0, RW_SEEK_SET, 1, 12},
      {"within a block", 100, RW_SEEK_SET, 4, 25},
      {"across a block edge", 4090, RW_SEEK_SET, 1, 20},
      {"across many blocks, more than the cache holds", 10, RW_SEEK_SET, 1, kFileBytes - 20},
      {"back to an evicted block", 5, RW_SEEK_SET, 2, 3},
      {"relative to the last read", 300, RW_SEEK_CUR, 1, 64},
      {"from the end", -50, RW_SEEK_END, 10, 5},
      {"a short read at the end", -7, RW_SEEK_END, 1, 100},
      {"whole items only at the end", -7, RW_SEEK_END, 4, 10},
      {"past the end", 10, RW_SEEK_END, 1, 10},
  };
  // Where the stream should stand by plain arithmetic, carried from case to case. RW_SEEK_CUR
  // builds on it: the read of 2 * 3 bytes from 5 ends at 11, so the next case seeks to 311 and
  // ends at 375.
  Sint64 position = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Sint64 base = c.whence == RW_SEEK_SET ? 0 : c.whence == RW_SEEK_CUR ? position : end;
    position = base + c.offset;
    ASSERT_EQ(SDL_RWseek(stream.get(), c.offset, c.whence), position);
    // Bytes left in the file, at most what was asked for and never below zero. Seven bytes from
    // the end, a request for 10 items of 4 has 7 available; ten bytes past the end the difference
    // is -10 and becomes 0.
    const Sint64 available = std::max<Sint64>(0, std::min<Sint64>(end - position, static_cast<Sint64>(c.size * c.count)));
    // Only whole items are counted: 7 available bytes in items of 4 return 1.
    const std::size_t items = static_cast<std::size_t>(available) / c.size;
    std::vector<char> got(c.size * c.count, 0);
    EXPECT_EQ(SDL_RWread(stream.get(), got.data(), c.size, c.count), items);
    // The bytes of an unfinished last item are still expected in the buffer, and the position
    // moves past them: 7 bytes are compared although 1 item was returned. With nothing available
    // the position stays where the seek put it, beyond the end.
    if (available > 0) {
      EXPECT_EQ(std::memcmp(got.data(), data_.data() + position, static_cast<std::size_t>(available)), 0);
      position += available;
    }
    EXPECT_EQ(SDL_RWtell(stream.get()), position);
  }
  EXPECT_LT(SDL_RWseek(stream.get(), -1, RW_SEEK_SET), 0) << "before the start";
  EXPECT_EQ(SDL_RWwrite(stream.get(), "x", 1, 1), 0u) << "read only";
}

TEST_F(FontStreamTest, AMissingFileOpensNoStream) {
  EXPECT_EQ(OpenFontStream((dir_.Path() / "none.ttf").string()), nullptr);
}

// Renders the same text through SDL_ttf from the path and from the cached stream. The font code
// picks its own seeks and reads, so this covers access patterns that the table above doesn't list.
TEST(FontStreamGlyphs, TextsComeOutAsFromThePlainFile) {
  const FontFiles files = FindFontFiles();
  if (files.regular.empty()) GTEST_SKIP() << "no font on this machine";
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  for (const int size : {12, 40, 72}) {
    SCOPED_TRACE("size " + std::to_string(size));
    TTF_Font* plain = TTF_OpenFont(files.regular.c_str(), size);
    // The 1 hands the stream to the font, and TTF_CloseFont closes it, so it must not be put in a
    // Stream as well.
    TTF_Font* cached = TTF_OpenFontRW(OpenFontStream(files.regular), 1, size);
    ASSERT_TRUE(plain && cached) << TTF_GetError();
    const SDL_Color white{255, 255, 255, 255};
    const char* text = "Four equal numbers merge: 1234567890 Aa Qq!";
    SDL_Surface* expected = TTF_RenderUTF8_Blended(plain, text, white);
    SDL_Surface* got = TTF_RenderUTF8_Blended(cached, text, white);
    ASSERT_TRUE(expected && got);
    ASSERT_EQ(got->w, expected->w);
    ASSERT_EQ(got->h, expected->h);
    bool same = true;
    // Compared row by row over the visible width, since a row may be padded up to its pitch and
    // the padding has no defined contents. Blended text has 4 bytes per pixel.
    for (int y = 0; y < got->h && same; ++y)
      same = std::memcmp(static_cast<char*>(got->pixels) + y * got->pitch,
                         static_cast<char*>(expected->pixels) + y * expected->pitch,
                         static_cast<std::size_t>(got->w) * 4) == 0;
    EXPECT_TRUE(same) << "the glyphs differ";
    SDL_FreeSurface(expected);
    SDL_FreeSurface(got);
    TTF_CloseFont(plain);
    TTF_CloseFont(cached);
  }
  // Both fonts of each size are closed inside the loop, as no font may be closed after the library
  // has shut down.
  TTF_Quit();
}

}  // namespace
}  // namespace engine::sdl
