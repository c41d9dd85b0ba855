// Files the game is pointed at are read only when they are regular files of
// a bounded size: a device, a pipe or a directory is refused at once.

#include "engine/core/bounded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "support/scoped_temp_dir.h"

namespace engine {
namespace {

TEST(BoundedFile, OnlyARegularFileWithinTheBoundIsRead) {
  testing_support::ScopedTempDir dir;
  const auto small = dir.Path() / "small.txt";
  std::ofstream(small) << "twelve bytes";
  const auto large = dir.Path() / "large.txt";
  std::ofstream(large) << std::string(13, 'x');
  const auto fifo = dir.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  const struct {
    std::filesystem::path path;
    std::string problem;  // empty: read
    bool opened;
  } cases[] = {
      {small, "", true},
      {large, "larger than 12 bytes", true},
      {dir.Path(), "not a regular file", true},
      {"/dev/zero", "not a regular file", true},
      {"/dev/urandom", "not a regular file", true},
      {fifo, "not a regular file", true},  // nobody writes to it: must not wait
      {dir.Path() / "missing", "No such file or directory", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    const auto start = std::chrono::steady_clock::now();
    const BoundedFile file = ReadBoundedFile(c.path, 12);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(file.problem, c.problem);
    EXPECT_EQ(file.opened, c.opened);
    EXPECT_EQ(file.bytes, c.problem.empty() ? "twelve bytes" : "");
    EXPECT_EQ(CheckBoundedFile(c.path, 12).value_or(""), c.problem);
  }
}

}  // namespace
}  // namespace engine
