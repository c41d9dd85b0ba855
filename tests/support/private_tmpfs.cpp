/*
 * Forks a child that mounts the tmpfs and runs the body, while the parent collects the report
 * through a pipe and then reaps the child. The exit status separates the outcomes: kNoNamespace
 * for a failed setup, 0 for a body that ran, anything else for an abnormal end. The PrivateTmpfs
 * methods act on the mount by its path, from within the child.
 */
#include "support/private_tmpfs.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

namespace {

// Exit status for a failed namespace or mount. A body must not end the process with it, or the
// parent would take the run for a skipped one.
constexpr int kNoNamespace = 77;
constexpr const char* kBallast = ".ballast";

bool WriteFile(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  // The text sits in the stream's buffer until the flush, so a refusal by the kernel shows up only
  // here.
  return static_cast<bool>(out.flush());
}

// Becomes root of a fresh user namespace (when not root already) and of a
// fresh mount namespace whose mounts never reach the parent's.
bool EnterPrivateNamespace() {
  // Read before unshare: in a new user namespace without a map, these calls return the overflow
  // ids.
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (uid == 0) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
  } else {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // Without privileges the kernel accepts a gid_map only once setgroups is denied. The result is
    // not checked here; where the denial is needed and failed, the gid_map write fails too.
    WriteFile("/proc/self/setgroups", "deny");
    if (!WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n")) return false;
    if (!WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n")) return false;
  }
  // A new mount namespace can inherit shared propagation, which would carry the tmpfs mount back
  // to the parent's namespace.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace

bool PrivateTmpfs::Fill() {
  const std::string ballast = (path_ / kBallast).string();
  const int fd = ::open(ballast.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::vector<char> block(4096, 'x');
  // Whole blocks, then single bytes, until the disk says no more.
  for (std::size_t size : {block.size(), std::size_t{1}})
    while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
    }
  // The single-byte loop ends on a failed write, and its errno must be read before close can
  // change it.
  const bool full = errno == ENOSPC;
  ::close(fd);
  return full;
}

// Space returns at once because Fill closed its descriptor; an unlinked file that is still open
// keeps its blocks.
void PrivateTmpfs::Empty() { ::unlink((path_ / kBallast).c_str()); }

bool PrivateTmpfs::RemountReadOnly() {
  return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Mounting needs a capability as well, so any remount has to come before this call.
bool PrivateTmpfs::DropCapabilities() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
  return ::syscall(SYS_capset, &header, none) == 0;
}

bool PrivateTmpfs::RemountWritable() { return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT, nullptr) == 0; }

std::optional<std::string> RunOnPrivateTmpfs(const std::filesystem::path& dir, std::size_t bytes,
                                             const std::function<std::string(PrivateTmpfs&)>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "cannot make a pipe";
  const pid_t child = ::fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    ::close(fds[0]);
    // Leaves with _exit so that the exit handlers and buffered output copied from the parent do
    // not run a second time.
    if (!EnterPrivateNamespace()) ::_exit(kNoNamespace);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) ::_exit(kNoNamespace);
    std::string report;
    // An exception that escaped here would unwind into the child's copy of the test runner, which
    // could then go on with other tests.
    try {
      PrivateTmpfs disk(dir);
      report = body(disk);
    } catch (const std::exception& error) {
      report = std::string("threw: ") + error.what();
    } catch (...) {
      report = "threw something";
    }
    for (std::size_t done = 0; done < report.size();) {
      const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char buffer[4096];
  // Reads to the end before waitpid: a report larger than the pipe would block the child's write
  // while the parent waited. The end arrives only because the parent closed its own write end
  // above.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespace) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return report + "\nthe child ended abnormally (status " + std::to_string(status) + ")";
  return report;
}

}  // namespace testing_support
