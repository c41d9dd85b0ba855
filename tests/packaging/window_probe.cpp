/*
 * Starts a program as a child process and watches the X server from a separate connection until
 * the program's window shows up with a class and an icon. ProbeWindow drives it all: it polls with
 * FindWindow, lets ReadClass and ReadIcon fill the shared WindowFacts, then stops the child and
 * collects its exit status and standard error. Game owns the process throughout, so every way out
 * of ProbeWindow leaves no child behind.
 */
#include "packaging/window_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>

namespace packaging {
namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// Xlib allocates the name, so it is copied before XFree. A window without a name gives an empty
// string.
std::string NameOf(Display* display, Window window) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return {};
  std::string result = name;
  XFree(name);
  return result;
}

// Looks only at the root's direct children, where a top-level window sits as long as no window
// manager has put it inside a frame.
std::optional<Window> FindWindow(Display* display, const std::string& title) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i)
    if (NameOf(display, children[i]) == title) found = children[i];
  if (children) XFree(children);
  return found;
}

void ReadClass(Display* display, Window window, WindowFacts& facts) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return;
  if (hint.res_name) facts.instanceName = hint.res_name;
  if (hint.res_class) facts.className = hint.res_class;
  XFree(hint.res_name);
  XFree(hint.res_class);
}

void ReadIcon(Display* display, Window window, WindowFacts& facts) {
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  // The length is counted in 32-bit units, so 1 << 20 asks for up to 4 MiB of icon data in one
  // call.
  if (XGetWindowProperty(display, window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &items, &left,
                         &data) != Success || !data)
    return;
  // Format 32 comes as longs, whatever their width.
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  // The property holds width, height, then the pixels. A 16 by 16 picture needs 2 + 256 = 258
  // items; with fewer, the size is recorded but no pixels are.
  if (format == 32 && items >= 2) {
    facts.iconWidth = static_cast<int>(values[0]);
    facts.iconHeight = static_cast<int>(values[1]);
    const unsigned long pixels = static_cast<unsigned long>(facts.iconWidth) * facts.iconHeight;
    if (items >= 2 + pixels)
      for (unsigned long i = 0; i < pixels; ++i) facts.iconPixels.push_back(static_cast<std::uint32_t>(values[2 + i]));
  }
  XFree(data);
}

// The game in the background, its standard error kept in a file.
class Game {
 public:
  // posix_spawn takes arrays of writable char pointers ending in null, so the strings are copied
  // into locals that outlive the call. It does not search PATH: argv[0] has to be a path.
  Game(const std::vector<std::string>& argv, const e2e::EnvChanges& env, const std::filesystem::path& errFile) {
    auto args = argv;
    auto environment = e2e::ChildEnvironment(env);
    std::vector<char*> argp, envp;
    for (auto& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The error comes back as the return value, not through errno, so it is kept for StartError.
    error_ = ::posix_spawn(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error_ != 0) pid_ = -1;
  }
  ~Game() {
    // Catches a game that is still running, for instance after Stop timed out. The waitpid after
    // the kill keeps it from staying a zombie.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool Started() const { return pid_ > 0; }
  int StartError() const { return error_; }
  // Reaps the game when it has ended.
  bool Running() {
    if (pid_ <= 0) return false;
    // Zero means the child has not ended. Any other answer clears pid_, so that no later signal
    // goes to a process id the system may have given to another process.
    if (::waitpid(pid_, nullptr, WNOHANG) == 0) return true;
    pid_ = -1;
    return false;
  }

  // SIGTERM, then its exit status; -1 when it had to be killed.
  int Stop(std::chrono::seconds timeout) {
    ::kill(pid_, SIGTERM);
    // Polls every 20 ms. On a timeout pid_ stays set, which leaves the kill to the destructor.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int error_ = 0;
};

}  // namespace

bool ProbeWindow(const std::vector<std::string>& argv, const e2e::EnvChanges& env, const std::string& display,
                 std::chrono::seconds timeout, WindowFacts& facts, std::string& why) {
  DisplayPtr connection(XOpenDisplay(display.c_str()));
  if (!connection) {
    why = "cannot connect to the X server " + display;
    return false;
  }
  // Declared before game, and so destroyed after it: the child is gone before the directory
  // holding its standard error.
  e2e::TempDir scratch;
  const auto errFile = scratch.Path() / "stderr.txt";
  e2e::EnvChanges childEnv = env;
  childEnv["DISPLAY"] = display;
  Game game(argv, childEnv, errFile);
  if (!game.Started()) {
    why = "cannot start " + argv.front() + ": " + std::strerror(game.StartError());
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::optional<Window> window;
  // The icon is set right after the window is made; the class with it.
  while (std::chrono::steady_clock::now() < deadline && game.Running()) {
    // Looked up afresh on each pass. A window that lacks its class or icon is polled until the
    // deadline, and the probe still returns true, so callers must check the facts themselves.
    window = FindWindow(connection.get(), "Numbricks");
    if (window) {
      ReadClass(connection.get(), *window, facts);
      ReadIcon(connection.get(), *window, facts);
      if (!facts.className.empty() && facts.iconWidth > 0) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Taken once, before Stop, because afterwards it could no longer tell a game that ended early
  // from one that never showed its window.
  const bool running = game.Running();
  facts.exitStatus = running ? game.Stop(std::chrono::seconds(20)) : -1;
  // Read only after the game was stopped, so that what it prints while quitting is included.
  std::ifstream err(errFile);
  facts.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  if (!window) {
    why = running ? "no window called Numbricks appeared" : "the game ended before its window appeared";
    why += "; its standard error:\n" + facts.err;
    return false;
  }
  return true;
}

}  // namespace packaging
