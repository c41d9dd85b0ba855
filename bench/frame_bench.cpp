// Frame time of the real main scene at 1080x1920 on the software renderer
// while a full lines board animates a merge: Frame() plus Render() per frame,
// median and 99th percentile over many merges.
//
// The board is seeded full but for one cell, next to three equal bricks; a
// fourth equal brick beside the gap moves in with two real taps, and the
// group of four gathers and merges. Then the board is seeded again.
//
// Usage: frame_bench [merges] (default 40)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/headless_driver.h"
#include "engine/preferences.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_app.h"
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
  for (std::size_t i = 0; i < field.size(); ++i) json += (i ? "," : "") + std::to_string(field[i]);
  return json + "]}";
}

numbricks::GameController* FindGame(engine::Runtime& runtime) {
  numbricks::GameController* game = nullptr;
  runtime.ActiveScene().Visit([&](engine::GameObject& o) {
    if (!game) game = o.GetComponent<numbricks::GameController>();
  });
  return game;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  const int merges = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  engine::MemoryPreferences prefs;
  prefs.SetString("Lines", RecordJson(SeededBoard()));
  engine::Runtime runtime(prefs, 7);
  runtime.GetLog().SetEcho(false);
  numbricks::content::RegisterContent(runtime);
  engine::sdl::WindowOptions options;
  options.width = 1080;
  options.height = 1920;
  options.offscreen = true;
  engine::sdl::SdlApp app(runtime, options);
  runtime.LoadScene(numbricks::content::kMainScene);

  std::vector<double> frameMs;
  std::vector<double> renderMs;
  int merged = 0;
  for (int round = 0; round < merges; ++round) {
    if (round > 0) {
      // Seeded again through the cached record, as a restart would leave it.
      auto record = numbricks::UserProgress::Current().GetGameState<numbricks::GameState>("Lines");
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
      return 1;
    }
    const auto tap = [&](engine::Vec2 at) {
      runtime.GetInput().QueuePointer({engine::PointerInput::Kind::Down, at});
      runtime.GetInput().QueuePointer({engine::PointerInput::Kind::Up, at});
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
      const auto t1 = Clock::now();
      app.Render();
      const auto t2 = Clock::now();
      frameMs.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
      renderMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    if (game->BrickAt({4, 4}) && game->BrickAt({4, 4})->Number() == 8) ++merged;
  }
  std::printf("frames %zu, merges %d of %d, window %dx%d, renderer %s\n", frameMs.size(), merged, merges,
              app.PixelWidth(), app.PixelHeight(), app.RendererName().c_str());
  std::printf("frame (Frame+Render) median %.3f ms, p99 %.3f ms, max %.3f ms\n", Percentile(frameMs, 0.5),
              Percentile(frameMs, 0.99), Percentile(frameMs, 1.0));
  std::printf("render only          median %.3f ms, p99 %.3f ms\n", Percentile(renderMs, 0.5),
              Percentile(renderMs, 0.99));
  return merged == merges ? 0 : 1;
}
