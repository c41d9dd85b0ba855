// Frame time of the real main scene on the software renderer while a full
// lines board animates a merge: Frame() plus Render() per frame. Frames that
// draw something and frames with nothing to draw (the idle end of each merge)
// are reported apart, each with its median and 99th percentile, at three
// window sizes.
//
// The board is seeded full but for one cell, next to three equal bricks; a
// fourth equal brick beside the gap moves in with two real taps, and the
// group of four gathers and merges. Then the board is seeded again.
//
// Usage: frame_bench [merges per size] (default 30)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/how_to_panel.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/sdl_app.h"
#include "engine/ui/event_system.h"
#include "games/lines/game_controller.h"
#include "progress/game_state.h"
#include "progress/user_progress.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSide = 9;
constexpr int kGap = 4 * kSide + 4;  // cell (4,4); cell (x,y) is at x*9+y
constexpr float kFrame = 1.0f / 60.0f;

int Index(int x, int y) { return x * kSide + y; }

// No two neighbours equal, so nothing merges but the seeded group of twos.
std::vector<int> SeededBoard() {
  std::vector<int> field(kSide * kSide);
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) field[static_cast<std::size_t>(Index(x, y))] = 1 << (4 + (x + 2 * y) % 6);
  field[kGap] = 0;
  for (int cell : {Index(3, 4), Index(5, 4), Index(4, 3), Index(4, 5)}) field[static_cast<std::size_t>(cell)] = 2;
  return field;
}

std::string RecordJson(const std::vector<int>& field) {
  std::string json = "{\"score\":0,\"topScore\":0,\"field\":[";
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (i > 0) json += ',';
    json += std::to_string(field[i]);
  }
  return json + "]}";
}

numbricks::GameController* FindGame(engine::Runtime& runtime) {
  numbricks::GameController* game = nullptr;
  runtime.ActiveScene().Visit([&](engine::GameObject& o) {
    if (!game) game = o.GetComponent<numbricks::GameController>();
  });
  return game;
}

struct Size {
  int width;
  int height;
  double goalP99Ms;  // for the frames that draw; 0: none
};
constexpr Size kSizes[] = {{540, 960, 0}, {1080, 1920, 2.0}, {2160, 3840, 4.0}};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}


struct Frames {
  std::vector<double> drawing;
  std::vector<double> idle;
  int merged = 0;
};

void Report(const char* what, const std::vector<double>& ms) {
  std::printf("  %-8s %5zu frames  median %7.3f ms  p99 %7.3f ms  max %7.3f ms\n", what, ms.size(),
              Percentile(ms, 0.5), Percentile(ms, 0.99), Percentile(ms, 1.0));
}

// One window size: merges rounds, each on a freshly loaded scene.
bool Measure(const Size& size, int merges, Frames& frames) {
  engine::MemoryPreferences prefs;
  prefs.SetString("Lines", RecordJson(SeededBoard()));
  // A returning player: the how-to of a first start would cover the board.
  prefs.SetInt(numbricks::content::HowToPanel::SeenKey("Lines"), 1);
  engine::Runtime runtime(prefs, 7);
  runtime.GetLog().SetEcho(false);
  numbricks::content::RegisterContent(runtime);
  engine::sdl::WindowOptions options;
  options.width = size.width;
  options.height = size.height;
  options.offscreen = true;
  engine::sdl::SdlApp app(runtime, options);
  runtime.LoadScene(numbricks::content::kMainScene);

  for (int round = 0; round < merges; ++round) {
    if (round > 0) {
      // Seeded again through the cached record, as a restart would leave it.
      auto record = numbricks::UserProgress::Current(runtime).GetGameState<numbricks::GameState>("Lines");
      if (record) record->SetField(SeededBoard());
      runtime.LoadScene(numbricks::content::kMainScene);
    }
    // Settle the new scene (first frames build textures): not measured.
    for (int i = 0; i < 30; ++i) {
      runtime.Frame(kFrame);
      app.Render();
    }
    numbricks::GameController* game = FindGame(runtime);
    if (!game || !game->BrickAt({4, 5})) {
      std::fprintf(stderr, "frame_bench: the seeded board did not load\n");
      return false;
    }
    const auto tap = [&](engine::Vec2 at) {
      engine::ui::EventSystem::Current(runtime).QueuePointer({engine::ui::PointerInput::Kind::Down, at});
      engine::ui::EventSystem::Current(runtime).QueuePointer({engine::ui::PointerInput::Kind::Up, at});
    };
    const engine::Vec2 from = engine::HeadlessDriver::Centre(game->BrickAt({4, 5})->gameObject());
    // The gap lies halfway between the moving brick and the one below the gap.
    const engine::Vec2 below = engine::HeadlessDriver::Centre(game->BrickAt({4, 3})->gameObject());
    const engine::Vec2 gap = (from + below) * 0.5f;
    // Frames from the first tap until everything has come to rest, and a second more.
    for (int i = 0; i < 150; ++i) {
      if (i == 0) tap(from);
      if (i == 2) tap(gap);
      const auto t0 = Clock::now();
      runtime.Frame(kFrame);
      const bool drew = app.Render();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      (drew ? frames.drawing : frames.idle).push_back(ms);
    }
    if (game->BrickAt({4, 4}) && game->BrickAt({4, 4})->Number() == 8) ++frames.merged;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int merges = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  bool allMerged = true, goalsMet = true;
  std::printf("software renderer, %d merges per size, Frame() + Render() per frame\n", merges);
  for (const Size& size : kSizes) {
    Frames frames;
    if (!Measure(size, merges, frames)) return 1;
    std::printf("%dx%d: merges %d of %d\n", size.width, size.height, frames.merged, merges);
    Report("drawing", frames.drawing);
    Report("idle", frames.idle);
    if (size.goalP99Ms > 0) {
      const bool met = !frames.drawing.empty() && Percentile(frames.drawing, 0.99) < size.goalP99Ms;
      std::printf("  goal: p99 of drawing frames below %.1f ms: %s\n", size.goalP99Ms, met ? "met" : "MISSED");
      goalsMet = goalsMet && met;
    }
    allMerged = allMerged && frames.merged == merges;
  }
  return allMerged && goalsMet ? 0 : 1;
}
