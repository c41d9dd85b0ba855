// Which font files the texts use: the usual ones when they are there,
// fontconfig's match (loaded only then) when they are not.

#include "engine/platform/sdl/font_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/scoped_temp_dir.h"

namespace engine::sdl {
namespace {

class FontFilesTest : public ::testing::Test {
 protected:
  FontFilesTest() { unsetenv("NUMBRICKS_FONT"); }
  ~FontFilesTest() override { unsetenv("NUMBRICKS_FONT"); }
  testing_support::ScopedTempDir dir;
};

TEST_F(FontFilesTest, TheUsualFilesAreTakenAsTheyAre) {
  const auto regular = dir.Path() / "Regular.ttf", bold = dir.Path() / "Bold.ttf";
  std::ofstream(regular) << "font";
  std::ofstream(bold) << "font";
  const FontFiles files = FindFontFiles(regular.string(), bold.string());
  EXPECT_EQ(files.regular, regular.string());
  EXPECT_EQ(files.bold, bold.string());
}

TEST_F(FontFilesTest, WithoutTheUsualFilesFontconfigFindsTheFace) {
  const FontFiles files = FindFontFiles((dir.Path() / "none.ttf").string(), (dir.Path() / "none-bold.ttf").string());
  ASSERT_FALSE(files.regular.empty()) << "fontconfig matched nothing (is a sans face installed?)";
  EXPECT_TRUE(std::filesystem::is_regular_file(files.regular)) << files.regular;
  EXPECT_TRUE(std::filesystem::is_regular_file(files.bold)) << files.bold;
}

// The first bytes of a TrueType file: enough for the choice to be taken.
void WriteFontStart(const std::filesystem::path& path) { std::ofstream(path, std::ios::binary).write("\0\1\0\0font", 8); }

TEST_F(FontFilesTest, AChosenFileServesBothWeights) {
  const auto chosen = dir.Path() / "Chosen.ttf";
  WriteFontStart(chosen);
  setenv("NUMBRICKS_FONT", chosen.c_str(), 1);
  const FontFiles files = FindFontFiles();
  EXPECT_EQ(files.regular, chosen.string());
  EXPECT_EQ(files.bold, chosen.string());
}

// A chosen file that is no font would draw no text at all: the usual font
// is taken instead, and the reason kept for the log.
TEST_F(FontFilesTest, AChosenFileThatIsNoFontFallsBackToTheUsualOne) {
  const auto regular = dir.Path() / "Regular.ttf", bold = dir.Path() / "Bold.ttf";
  WriteFontStart(regular);
  WriteFontStart(bold);
  const auto text = dir.Path() / "notes.txt";
  std::ofstream(text) << "not a font at all";
  const auto empty = dir.Path() / "empty.ttf";
  std::ofstream{empty};
  for (const std::string& chosen : {text.string(), empty.string(), dir.Path().string(), std::string("/dev/zero"),
                                   (dir.Path() / "missing.ttf").string()}) {
    SCOPED_TRACE(chosen);
    setenv("NUMBRICKS_FONT", chosen.c_str(), 1);
    const FontFiles files = FindFontFiles(regular.string(), bold.string());
    EXPECT_EQ(files.regular, regular.string());
    EXPECT_EQ(files.bold, bold.string());
    EXPECT_NE(files.refusedChoice.find(chosen), std::string::npos) << files.refusedChoice;
  }
}

TEST(FontSignature, OnlyTheStartsOfFontFilesCount) {
  testing_support::ScopedTempDir dir;
  const struct {
    std::string start;
    bool font;
  } cases[] = {
      {std::string("\0\1\0\0", 4), true}, {"OTTO", true}, {"true", true},  {"ttcf", true},
      {"wOFF", false},                       {"<svg", false}, {"\0\1\0", false},
  };
  for (const auto& c : cases) {
    const auto path = dir.Path() / "f";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.start << std::string(64, 'x');
    std::filesystem::resize_file(path, c.start.size() < 4 ? c.start.size() : 68);
    EXPECT_EQ(LooksLikeFont(path.string()), c.font) << testing::PrintToString(c.start);
  }
}

}  // namespace
}  // namespace engine::sdl
