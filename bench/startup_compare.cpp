// Start-up, memory and idle CPU of the game against the bare SDL window, in
// one run under a private Xvfb. Each program prints a line starting with
// "first-frame" when its first frame is on screen; the time to that line is
// its start-up. Memory is the peak resident set after 3 s; idle CPU is the
// game's CPU time over 10 s with nothing animating.
// The game is measured twice: as a first start (an empty data directory:
// nothing saved yet, the how-to of the game is shown over the board, and the
// new player's first saves make the store's file) and as a returning player
// (saves in which every game's how-to has been seen, so it opens on the
// board, as the bare window does). The three launches of a round run in
// turn, in an order that rotates from round to round, so a busy spell of the
// machine does not fall on one of them only.
// The goals are ratios to the bare window within the same run (the machine's
// load moves all alike): a first frame no later than the bare window's, and
// at most a quarter more memory, for both starts. The exit status is 1 when
// one is missed.
//
// Usage: startup_compare GAME_BINARY BARE_BINARY [rounds, default 5]

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Game over bare window, medians of one run.
constexpr double kStartGoal = 1.0;
constexpr double kMemoryGoal = 1.25;

struct Child {
  pid_t pid = -1;
  int out = -1;
};

Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) std::exit(1);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    // The games' log lines would bury the figures.
    if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) dup2(quiet, STDERR_FILENO);
    close(pipeFds[0]);
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  return {pid, pipeFds[0]};
}

bool WaitForLine(int fd, const std::string& prefix) {
  std::string line;
  char c;
  while (read(fd, &c, 1) == 1) {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (line.rfind(prefix, 0) == 0) return true;
    line.clear();
  }
  return false;
}

long StatusKb(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == field + ":") {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string token;
  std::vector<std::string> fields;
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = all.rfind(')');
  std::string rest = all.substr(close + 2);
  std::size_t pos = 0;
  while (pos < rest.size()) {
    const auto next = rest.find(' ', pos);
    fields.push_back(rest.substr(pos, next - pos));
    if (next == std::string::npos) break;
    pos = next + 1;
  }
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return (std::stod(fields[11]) + std::stod(fields[12])) / ticks;  // utime + stime
}

void Stop(Child& child) {
  kill(child.pid, SIGTERM);
  int status;
  waitpid(child.pid, &status, 0);
  close(child.out);
}

// Runs a program to its end; its standard output, or nullopt when it fails.
std::optional<std::string> RunToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  Child child = Spawn(args, env);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(child.out, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  close(child.out);
  int status = 0;
  waitpid(child.pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

// Saves in which the how-to of every game --help lists has been seen.
bool SeedReturningPlayer(const std::string& game, const std::string& dataDir, const std::vector<std::string>& env) {
  const auto help = RunToEnd({game, "--help"}, env);
  if (!help) return false;
  std::string saves;
  std::istringstream lines(*help);
  bool inGames = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Games", 0) == 0) {
      inGames = true;
    } else if (inGames && line.rfind("  ", 0) == 0) {
      std::istringstream words(line);
      std::string id;
      words >> id;
      saves += (saves.empty() ? "" : ",") + ("\"HowToSeen." + id + "\":1");
    } else if (inGames) {
      break;
    }
  }
  if (saves.empty()) return false;
  const std::string file = dataDir + "-seen.json";
  std::ofstream(file) << "{" << saves << "}";
  const bool imported = RunToEnd({game, "--data-dir", dataDir, "--import-saves", file}, env).has_value();
  std::remove(file.c_str());
  return imported;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Sample {
  double startupMs;
  double peakKb;
};

Sample Measure(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const auto t0 = Clock::now();
  Child child = Spawn(args, env);
  if (!WaitForLine(child.out, "first-frame")) {
    std::fprintf(stderr, "startup_compare: %s printed no first-frame line\n", args[0].c_str());
    std::exit(1);
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const double peak = static_cast<double>(StatusKb(child.pid, "VmHWM"));
  Stop(child);
  return {ms, peak};
}

double LoadAverage() {
  std::ifstream loadavg("/proc/loadavg");
  double load = 0;
  loadavg >> load;
  return load;
}

struct Series {
  std::vector<double> ms, kb;
  void Add(const Sample& sample) {
    ms.push_back(sample.startupMs);
    kb.push_back(sample.peakKb);
  }
};

// Prints one start's ratios to the bare window; true when both goals are met.
bool Report(const char* name, const Series& game, const Series& bare) {
  const double gMs = Median(game.ms), bMs = Median(bare.ms), gKb = Median(game.kb), bKb = Median(bare.kb);
  const double startRatio = gMs / bMs, memoryRatio = gKb / bKb;
  const bool startMet = startRatio <= kStartGoal, memoryMet = memoryRatio <= kMemoryGoal;
  std::printf("%s\n", name);
  std::printf("  start-up to first frame: game %.1f ms, bare window %.1f ms, ratio %.2f (goal <= %.2f: %s)\n", gMs,
              bMs, startRatio, kStartGoal, startMet ? "met" : "MISSED");
  // The spread tells a busy machine from a slow start.
  const auto [gMin, gMax] = std::minmax_element(game.ms.begin(), game.ms.end());
  const auto [bMin, bMax] = std::minmax_element(bare.ms.begin(), bare.ms.end());
  std::printf("    launches from %.1f to %.1f ms, bare window from %.1f to %.1f ms\n", *gMin, *gMax, *bMin, *bMax);
  std::printf("  peak memory after 3 s:   game %.1f MB, bare window %.1f MB, ratio %.2f (goal <= %.2f: %s)\n",
              gKb / 1024, bKb / 1024, memoryRatio, kMemoryGoal, memoryMet ? "met" : "MISSED");
  return startMet && memoryMet;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s GAME_BINARY BARE_BINARY [rounds]\n", argv[0]);
    return 2;
  }
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
  // A private X server, so the figures do not depend on a desktop.
  int display = 0;
  pid_t xvfb = -1;
  for (int n = 150; n < 200 && xvfb < 0; ++n) {
    struct stat st {};
    if (stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) == 0) continue;
    xvfb = fork();
    if (xvfb == 0) {
      execlp("Xvfb", "Xvfb", (":" + std::to_string(n)).c_str(), "-screen", "0", "1280x2000x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    display = n;
    for (int i = 0; i < 100 && stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  char returningDir[] = "/tmp/numbricks-bench-XXXXXX";
  if (!mkdtemp(returningDir)) return 1;
  const std::vector<std::string> env{"DISPLAY=:" + std::to_string(display), "SDL_AUDIODRIVER=dummy",
                                     "NUMBRICKS_TRACE_FIRST_FRAME=1"};
  const auto game = [&](const std::string& dataDir) {
    return std::vector<std::string>{argv[1], "--data-dir", dataDir, "--seed", "1"};
  };
  if (!SeedReturningPlayer(argv[1], returningDir, env)) {
    std::fprintf(stderr, "startup_compare: %s would not take the saves of a returning player\n", argv[1]);
    return 1;
  }
  const std::vector<std::string> bare{argv[2], "--seconds", "60"};

  const double loadBefore = LoadAverage();
  Series first, returning, bareWindow;
  const auto launchFirst = [&] {
    char firstDir[] = "/tmp/numbricks-bench-XXXXXX";
    if (!mkdtemp(firstDir)) std::exit(1);
    first.Add(Measure(game(firstDir), env));
    std::error_code ignored;
    std::filesystem::remove_all(firstDir, ignored);
  };
  const auto launchReturning = [&] { returning.Add(Measure(game(returningDir), env)); };
  const auto launchBare = [&] { bareWindow.Add(Measure(bare, env)); };
  const std::vector<std::function<void()>> launches{launchFirst, launchReturning, launchBare};
  for (int round = 0; round < rounds; ++round)
    for (std::size_t i = 0; i < launches.size(); ++i) launches[(i + static_cast<std::size_t>(round)) % launches.size()]();

  // Idle: the game waits for events; its CPU time over 10 s should not grow.
  Child idle = Spawn(game(returningDir), env);
  WaitForLine(idle.out, "first-frame");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const double cpu0 = CpuSeconds(idle.pid);
  std::this_thread::sleep_for(std::chrono::seconds(10));
  const double cpu1 = CpuSeconds(idle.pid);
  Stop(idle);
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  std::error_code ignored;
  std::filesystem::remove_all(returningDir, ignored);

  std::printf("rounds %d (medians), load average %.1f before, %.1f after\n", rounds, loadBefore, LoadAverage());
  const bool firstMet = Report("first start (new store, how-to shown):", first, bareWindow);
  const bool returningMet = Report("returning player:", returning, bareWindow);
  std::printf("idle CPU over 10 s: %.2f %% of a core (goal 0.0 %%)\n", (cpu1 - cpu0) / 10.0 * 100.0);
  return firstMet && returningMet ? 0 : 1;
}
