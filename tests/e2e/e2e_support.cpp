/*
 * Starts programs as child processes for the end-to-end tests and turns what they leave behind
 * into values a test can check. A script passed to RunScript is written to the scratch directory,
 * RunGame adds the binary, data directory and display settings, and RunProcess spawns the child,
 * pumps its three pipes and reaps it. WindowE2eTest starts an X server first and hands its display
 * name over through display_, which RunGame reads; without that step runs get no DISPLAY of their
 * own. LoadPng and LoadJson read produced files back.
 */
#include "e2e/e2e_support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves this declaration to the program.
extern char** environ;

namespace e2e {

namespace {

// The result points into the strings themselves, so the vector passed in must outlive the spawn
// call and stay unmodified. The closing nullptr marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (auto& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

// Resetting to -1 makes a second call harmless and lets the poll loop use the sign of the
// descriptor as its open or closed state.
void Close(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

// Merging through a map gives each name one entry, so an override replaces the inherited value
// instead of standing beside it.
std::vector<std::string> ChildEnvironment(const EnvChanges& changes) {
  std::map<std::string, std::string> values;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // Only the first '=' separates, so "A=b=c" becomes name A with value "b=c".
    const auto eq = text.find('=');
    if (eq != std::string::npos) values[text.substr(0, eq)] = text.substr(eq + 1);
  }
  for (const auto& [name, value] : changes) {
    if (value) values[name] = *value;
    else values.erase(name);
  }
  std::vector<std::string> result;
  for (const auto& [name, value] : values) result.push_back(name + "=" + value);
  return result;
}

std::optional<std::string> FindInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An empty PATH element means the current directory: "/a::/b" is searched as /a, then ".",
    // then /b.
    const auto candidate = std::filesystem::path(dir.empty() ? "." : dir) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "numbricks-e2e-XXXXXX").string();
  // mkdtemp overwrites the X characters in place, so pattern holds the real directory name
  // afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overloads keep a failed cleanup from throwing out of the destructor, which
  // would end the whole test program.
  std::error_code ignored;
  // A test may have made parts read-only; give them back before removing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

// Throws when the pipes or the child cannot be made; a timeout or a crash of the child is reported
// in the result instead. argv must hold at least the program.
RunResult RunProcess(const std::vector<std::string>& argv, const EnvChanges& env, const std::string& stdinText,
                     std::chrono::seconds timeout, const std::filesystem::path& workingDir) {
  RunResult result;
  int in[2], out[2], err[2];
  // Close-on-exec keeps the original pipe ends out of the child, while the dup2 copies on 0, 1 and
  // 2 survive. Otherwise the child would hold the write end of its own stdin and never see end of
  // input.
  if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC))
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  auto args = argv;
  auto envStrings = ChildEnvironment(env);
  auto argPointers = Pointers(args);
  auto envPointers = Pointers(envStrings);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // The change of directory happens in the child before the program is started, so a relative
  // argv[0] is looked up from workingDir.
  if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  pid_t pid = -1;
  // posix_spawn returns the error number itself, which is why the message below uses spawned and
  // not errno.
  const int spawned = ::posix_spawn(&pid, argPointers[0], &actions, nullptr, argPointers.data(), envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (spawned != 0) {
    ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
  }

  // Everything goes through one poll loop, so a child that writes a lot
  // before reading its input cannot deadlock the test.
  int stdinFd = in[1], stdoutFd = out[0], stderrFd = err[0];
  std::size_t written = 0;
  // Closing at once gives the child end of input straight away. Otherwise the pipe is made
  // non-blocking, so a text larger than the pipe's capacity is written in pieces between reads.
  if (stdinText.empty()) Close(stdinFd);
  else ::fcntl(stdinFd, F_SETFL, O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  ::signal(SIGPIPE, SIG_IGN);
  // Runs until both outputs reach end of file, which can happen because the parent gave up its
  // copies of the write ends after the spawn.
  while (stdoutFd >= 0 || stderrFd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // This check also keeps a negative timeout from poll, which would take it as waiting forever.
    if (left.count() <= 0) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    // poll skips negative descriptors and leaves their revents at 0, so closed streams can keep
    // their slots.
    pollfd fds[3] = {{stdoutFd, POLLIN, 0}, {stderrFd, POLLIN, 0}, {stdinFd, POLLOUT, 0}};
    ::poll(fds, 3, static_cast<int>(left.count()));
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
      int& fd = i == 0 ? stdoutFd : stderrFd;
      if (fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR) Close(fd);
    }
    if (stdinFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = ::write(stdinFd, stdinText.data() + written, stdinText.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // A full pipe or an interrupted call is retried on the next pass; any other error, such as a
      // child that closed its stdin, ends the feeding but not the run.
      if (n < 0 && errno != EAGAIN && errno != EINTR) Close(stdinFd);
      if (written == stdinText.size()) Close(stdinFd);
    }
  }
  Close(stdinFd);
  Close(stdoutFd);
  Close(stderrFd);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A killed child keeps exitStatus at -1 and gets a signal number; a normal exit leaves signal at
  // 0.
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

// pid_ and display_ are set only on success, so after a failure Stop has nothing to do.
bool XvfbServer::Start(std::string& why) {
  const auto program = FindInPath("Xvfb");
  if (!program) {
    why = "Xvfb is not installed (install the xvfb package to run the window tests)";
    return false;
  }
  // Xvfb picks a free display itself and reports it through a pipe, so tests
  // running side by side never share, or kill, each other's server.
  int report[2];
  if (::pipe(report) != 0) {
    why = std::string("cannot make a pipe for Xvfb: ") + std::strerror(errno);
    return false;
  }
  std::vector<std::string> args = {*program, "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1920x1200x24"};
  auto argPointers = Pointers(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The read end goes first: it may itself be fd 3, which the write end then takes.
  posix_spawn_file_actions_addclose(&actions, report[0]);
  posix_spawn_file_actions_adddup2(&actions, report[1], 3);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, argPointers[0], &actions, nullptr, argPointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, an Xvfb that dies early shows up as end of file below
  // instead of using up the whole wait.
  Close(report[1]);
  if (spawned != 0) {
    Close(report[0]);
    why = std::string("cannot start Xvfb: ") + std::strerror(spawned);
    return false;
  }
  std::string number;
  pollfd wait{report[0], POLLIN, 0};
  // Waits at most about 10 seconds (100 polls of 100 ms). The number may arrive in pieces, say "9"
  // and then "3\n", so reading goes on until the newline.
  for (int waited = 0; waited < 100 && number.find('\n') == std::string::npos; ++waited) {
    if (::poll(&wait, 1, 100) <= 0) continue;
    char buffer[16];
    const ssize_t got = ::read(report[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  Close(report[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    why = "Xvfb did not report a display";
    return false;
  }
  pid_ = pid;
  display_ = ":" + number;
  return true;
}

// Asks politely first, checks every 20 ms for about 2 seconds, then kills. Either way the child is
// reaped, so no zombie stays behind.
void XvfbServer::Stop() {
  // The guard matters: kill with -1 would signal every process the user may signal. It also makes
  // the destructor's call after TearDown a no-op.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  for (int waited = 0; waited < 100; ++waited) {
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      display_.clear();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
  display_.clear();
}

// x and y must lie inside the picture, as nothing checks them. With width 5, pixel (2, 1) starts
// at byte (1 * 5 + 2) * 4 = 28.
std::uint32_t Picture::At(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  // Widening to 32 unsigned bits first keeps the shift by 24 out of the sign bit of int. Bytes 12
  // 34 56 FF give 0x123456FF.
  return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) | (std::uint32_t{rgba[i + 2]} << 8) |
         rgba[i + 3];
}

// Alpha is part of the value, so two pixels that differ only in opacity count as two colours.
std::size_t Picture::DistinctColours() const {
  std::set<std::uint32_t> colours;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) colours.insert(At(x, y));
  return colours.size();
}

std::optional<Picture> LoadPng(const std::filesystem::path& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = "cannot load " + path.string() + ": " + IMG_GetError();
    return std::nullopt;
  }
  // RGBA32 means the byte order R, G, B, A in memory on any machine, which is what Picture::At
  // relies on.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!surface) {
    error = std::string("cannot convert ") + path.string() + ": " + SDL_GetError();
    return std::nullopt;
  }
  Picture picture;
  picture.width = surface->w;
  picture.height = surface->h;
  picture.rgba.resize(static_cast<std::size_t>(surface->w) * surface->h * 4);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are copied one by one because pitch may include padding. With width 5 and a pitch of
    // 24, row 2 is read from byte 48 and stored at byte 40.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
    std::memcpy(picture.rgba.data() + static_cast<std::size_t>(y) * surface->w * 4, row,
                static_cast<std::size_t>(surface->w) * 4);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return picture;
}

// Throws for a file that cannot be opened and, from the parser, for malformed JSON.
nlohmann::json LoadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return nlohmann::json::parse(in);
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

RunResult E2eTest::RunGame(std::vector<std::string> arguments, const std::string& stdinText,
                           const EnvChanges& extraEnv, std::chrono::seconds timeout) {
  std::vector<std::string> argv = {NUMBRICKS_BINARY};
  // An explicit --data-dir in the arguments comes later and wins.
  if (passDataDir_) argv.push_back("--data-dir=" + data_.Path().string());
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // Removing the inherited display and driver settings keeps the developer's own desktop from
  // changing the result.
  EnvChanges env = {{"DISPLAY", std::nullopt},
                    {"WAYLAND_DISPLAY", std::nullopt},
                    {"NUMBRICKS_DATA_DIR", std::nullopt},
                    {"SDL_VIDEODRIVER", std::nullopt},
                    {"SDL_AUDIODRIVER", "dummy"}};
  if (!display_.empty()) env["DISPLAY"] = display_;
  // Applied last, so a test can override any setting above, or remove it with nullopt.
  for (const auto& [name, value] : extraEnv) env[name] = value;
  return RunProcess(argv, env, stdinText, timeout);
}

// The file name is fixed, so a second script in the same test replaces the first.
RunResult E2eTest::RunScript(const std::string& script, std::vector<std::string> arguments) {
  const auto file = Work("script.txt");
  WriteText(file, script);
  arguments.insert(arguments.begin(), {"--script", file.string()});
  return RunGame(std::move(arguments));
}

// Must be called while a test is running, since the test's name goes into the copy's name, as in
// "Suite.Test-merged.png". Copy errors are dropped so they cannot fail the test.
void E2eTest::KeepArtifact(const std::filesystem::path& file) const {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path dir = NUMBRICKS_ARTIFACTS;
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  const std::string name = std::string(info->test_suite_name()) + "." + info->name() + "-" + file.filename().string();
  std::filesystem::copy_file(file, dir / name, std::filesystem::copy_options::overwrite_existing, ignored);
}

void WindowE2eTest::SetUp() {
  std::string why;
  // GTEST_SKIP returns from SetUp here, leaving display_ empty; TearDown still runs.
  if (!xvfb_.Start(why)) GTEST_SKIP() << why;
  display_ = xvfb_.Display();
}

void WindowE2eTest::TearDown() {
  xvfb_.Stop();
  display_.clear();
}

// A run killed at its deadline typically reads "exit -1, signal 9, timed out", followed by the
// output collected until then.
std::string Describe(const RunResult& result) {
  std::ostringstream text;
  text << "exit " << result.exitStatus;
  if (result.signal) text << ", signal " << result.signal;
  if (result.timedOut) text << ", timed out";
  text << "\n--- stdout ---\n" << result.out << "\n--- stderr ---\n" << result.err;
  return text.str();
}

}  // namespace e2e
