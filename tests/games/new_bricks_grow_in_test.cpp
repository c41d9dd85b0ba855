// Every game's new bricks grow in from small as they first show, whether
// dealt at the start or brought in while the game runs, and are never drawn
// at their full size before that; with reduced motion they show at their
// size at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "board/numbered_brick.h"
#include "content/game_catalogue.h"
#include "engine/core/game_object.h"
#include "progress/reduced_motion.h"
#include "support/scene_runner.h"

namespace numbricks::testing {
namespace {

constexpr float kFrame = 1.0f / 60;
struct Seen {
  int frames = 0;
  float first = 1;         // its size in the first frame it is drawn in
  float smallestEver = 1;  // over the whole run
};

// Every brick the game shows during `seconds` of its start, by brick.
std::map<const NumberedBrick*, Seen> WatchBricks(const std::string& game, bool reduced, float seconds) {
  engine::MemoryPreferences prefs;
  ReducedMotion::SetOn(prefs, reduced);
  testing_support::SceneRunner run(prefs, {kFrame}, 7);
  engine::Runtime& runtime = run.runtime;
  engine::HeadlessDriver& driver = run.driver;
  runtime.LoadScene(game);
  std::map<const NumberedBrick*, Seen> seen;
  for (int frame = 0; frame * kFrame < seconds; ++frame) {
    driver.Step(kFrame);
    runtime.ActiveScene().Visit([&](engine::GameObject& object) {
      const auto* brick = object.GetComponent<NumberedBrick>();
      if (!brick) return;
      Seen& s = seen[brick];
      const float scale = std::min(object.rect.localScale.x, object.rect.localScale.y);
      if (s.frames++ == 0) s.first = scale;
      s.smallestEver = std::min(s.smallestEver, scale);
    });
  }
  return seen;
}

TEST(NewBricks, GrowInInEveryGameAndShowAtOnceUnderReducedMotion) {
  // Three seconds: the falling-bricks game brings in new bricks meanwhile.
  for (const GamePreset& preset : content::ShippedGames()) {
    const std::string& game = preset.name;
    for (const bool reduced : {false, true}) {
      SCOPED_TRACE(game + (reduced ? ", reduced motion" : ""));
      const auto seen = WatchBricks(game, reduced, 3.0f);
      ASSERT_FALSE(seen.empty()) << "the game shows no bricks";
      int grown = 0, resized = 0;
      for (const auto& [brick, s] : seen) {
        grown += s.first < 0.6f;
        resized += s.smallestEver != 1.0f;
      }
      if (reduced) {
        EXPECT_EQ(resized, 0) << "of " << seen.size() << " bricks";
      } else {
        EXPECT_EQ(grown, static_cast<int>(seen.size())) << "bricks drawn small when they first showed";
      }
    }
  }
}

}  // namespace
}  // namespace numbricks::testing
