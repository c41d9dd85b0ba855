/*
 * Implements SDL's stream callbacks over a file descriptor and a small set of cached blocks. Seek
 * only moves a number; Read turns that position into blocks, and At fetches a block with one
 * system call when it is not cached, replacing the one unused for longest. The state hangs on the
 * stream's hidden data pointer and lives from OpenFontStream until Close, which frees it together
 * with the stream.
 */
#include "engine/platform/sdl/font_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>

namespace engine::sdl {

namespace {

// Small enough not to weigh on memory, large enough to hold what one glyph
// needs (its entry in the glyph index, its outline, its metrics) with room.
constexpr std::size_t kBlockBytes = 4096;
// Together the blocks hold 32 KB for each open stream.
constexpr std::size_t kBlocks = 8;

struct CachedFile {
  struct Block {
    Sint64 index = -1;      // which block of the file it holds; -1: none
    std::uint64_t used = 0;  // when it was last read, for eviction
    std::size_t bytes = 0;
    std::array<char, kBlockBytes> data;
  };

  int fd = -1;
  Sint64 size = 0;
  Sint64 position = 0;
  // Counts block uses rather than time; a higher value in used means a more recent read.
  std::uint64_t clock = 0;
  std::array<Block, kBlocks> blocks;

  // The block holding byte offset at, read in when missing; nullptr on a read error.
  const Block* At(Sint64 offset) {
    // Blocks are aligned to their size: offset 10000 lies in block 2, which starts at byte 8192.
    const Sint64 index = offset / static_cast<Sint64>(kBlockBytes);
    Block* victim = &blocks[0];
    for (Block& block : blocks) {
      if (block.index == index) {
        block.used = ++clock;
        return &block;
      }
      // Blocks never filled have used at 0, so they are taken before any filled one is evicted.
      if (block.used < victim->used) victim = &block;
    }
    // pread takes its own offset, so the descriptor's file position plays no part and position
    // alone says where the stream is.
    const ssize_t got = pread(fd, victim->data.data(), kBlockBytes, index * static_cast<Sint64>(kBlockBytes));
    if (got < 0) return nullptr;
    victim->index = index;
    // The file's last block is usually shorter than the buffer; Read relies on this count to stay
    // within valid data.
    victim->bytes = static_cast<std::size_t>(got);
    victim->used = ++clock;
    return victim;
  }
};

CachedFile& FileOf(SDL_RWops* stream) { return *static_cast<CachedFile*>(stream->hidden.unknown.data1); }

Sint64 Size(SDL_RWops* stream) { return FileOf(stream).size; }

// A seek past the end is accepted, and the next Read then returns 0.
Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
  CachedFile& file = FileOf(stream);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? file.position : file.size;
  if (base + offset < 0) return SDL_SetError("font stream: seek before the start");
  file.position = base + offset;
  return file.position;
}

size_t Read(SDL_RWops* stream, void* into, size_t size, size_t count) {
  CachedFile& file = FileOf(stream);
  if (size == 0 || count == 0) return 0;
  const Sint64 wanted = static_cast<Sint64>(size * count);
  const Sint64 end = std::min(file.size, file.position + wanted);
  char* out = static_cast<char*>(into);
  Sint64 done = 0;
  while (file.position < end) {
    const CachedFile::Block* block = file.At(file.position);
    const auto inBlock = static_cast<std::size_t>(file.position % static_cast<Sint64>(kBlockBytes));
    // Stops on a read error, or when the file yields fewer bytes than its size at opening
    // promised.
    if (!block || block->bytes <= inBlock) break;
    // A read may span blocks: 10 bytes at position 4090 take 6 from block 0, then 4 from block 1.
    const auto take = std::min<std::size_t>(block->bytes - inBlock, static_cast<std::size_t>(end - file.position));
    std::memcpy(out + done, block->data.data() + inBlock, take);
    done += static_cast<Sint64>(take);
    file.position += static_cast<Sint64>(take);
  }
  // SDL expects whole items: with 10 bytes left, a request for three items of 4 bytes returns 2.
  return static_cast<size_t>(done) / size;
}

size_t Write(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("font stream: read only");
  return 0;
}

int Close(SDL_RWops* stream) {
  CachedFile* file = &FileOf(stream);
  close(file->fd);
  delete file;
  SDL_FreeRW(stream);
  return 0;
}

}  // namespace

SDL_RWops* OpenFontStream(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) {
    if (fd >= 0) close(fd);
    SDL_SetError("cannot open font file %s", path.c_str());
    return nullptr;
  }
  auto* file = new (std::nothrow) CachedFile;
  SDL_RWops* stream = file ? SDL_AllocRW() : nullptr;
  if (!stream) {
    // Nothing owns the descriptor or the cache until the stream exists, so both are released here;
    // file may be null, which delete accepts.
    delete file;
    close(fd);
    return nullptr;
  }
  file->fd = fd;
  file->size = st.st_size;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = Size;
  stream->seek = Seek;
  stream->read = Read;
  stream->write = Write;
  stream->close = Close;
  stream->hidden.unknown.data1 = file;
  return stream;
}

}  // namespace engine::sdl
