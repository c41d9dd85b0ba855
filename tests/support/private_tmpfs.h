#pragma once
// A real small disk for tests of full and read-only media: a child process
// gets a mount namespace of its own (through a user namespace when not run
// as root), mounts a tmpfs of a given size over a directory, and runs the
// test body there. Nothing of it is seen outside the child.
//
// The body runs in the child, so it reports by returning text: empty when
// every check held, otherwise one line per failed check.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace testing_support {

class PrivateTmpfs {
 public:
  // Fills the rest of the disk with a ballast file; false when it could not.
  bool Fill();
  // Removes the ballast: space is back.
  void Empty();
  bool RemountReadOnly();
  bool RemountWritable();
  // Gives up every capability, so that file permissions bind even a
  // process that runs as root.
  bool DropCapabilities();

  const std::filesystem::path& Path() const { return path_; }

 private:
  friend std::optional<std::string> RunOnPrivateTmpfs(const std::filesystem::path&, std::size_t,
                                                      const std::function<std::string(PrivateTmpfs&)>&);
  explicit PrivateTmpfs(std::filesystem::path path) : path_(std::move(path)) {}

  std::filesystem::path path_;
};

// Collects the failed checks of a body that runs in the child.
class ChildChecks {
 public:
  void Expect(bool ok, const std::string& what) {
    if (!ok) report_ += what + "\n";
  }
  const std::string& Report() const { return report_; }

 private:
  std::string report_;
};

// Runs body on a tmpfs of bytes mounted over dir (which must exist) in a
// child process and returns what it reported; none when this system lets no
// process have a mount namespace of its own (the caller skips the test).
std::optional<std::string> RunOnPrivateTmpfs(const std::filesystem::path& dir, std::size_t bytes,
                                             const std::function<std::string(PrivateTmpfs&)>& body);

}  // namespace testing_support
