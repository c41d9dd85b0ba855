/*
 * Runs the coin burst in a headless scene and follows its pieces frame by frame. Tests place an
 * object named CoinIcon as the target, or leave it out, then add the burst component and advance
 * the driver. Pieces are the burst's child objects: they are hidden when done but stay in the
 * child list, so both how many are left and where each one ended can be read. The counter test
 * also compares the label's text with the frame of the first landing.
 */
#include "content/coin_burst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/headless_driver.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "hud/coins_counter.h"
#include "progress/reduced_motion.h"
#include "progress/user_progress.h"

namespace numbricks::content {
namespace {

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class CoinBurstTest : public ::testing::Test {
 protected:
  CoinBurstTest() { runtime.GetLog().SetEcho(false); }

  engine::GameObject& Place(const char* name, engine::Vec2 at) {
    auto& object = runtime.ActiveScene().CreateObject(name);
    // With both anchors at the corner, the anchored position counts from there and not from the
    // parent's middle.
    object.rect.SetAnchors({0, 0});
    object.rect.anchoredPosition = at;
    return object;
  }
  // Where the burst's pieces that are still shown are, in canvas units.
  std::vector<engine::Vec2> Pieces(const engine::GameObject& burst) {
    std::vector<engine::Vec2> at;
    for (engine::GameObject* piece : burst.Children())
      if (piece->ActiveSelf()) at.push_back(engine::layout::WorldPosition(*piece));
    return at;
  }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
};

TEST_F(CoinBurstTest, ThePiecesFlyOutThenIntoTheCoinCounter) {
  // The burst goes off in a game's root, which a landscape screen shows
  // scaled and moved; the counter is elsewhere on the screen.
  struct Case {
    float scale;
    engine::Vec2 offset;
  };
  // In the second case the burst starts at 280 + 1.6 * 300 = 760 and -580 + 1.6 * 500 = 220, so a
  // flight that mixed up local and canvas units would miss the icon.
  for (const Case c : {Case{1, {0, 0}}, Case{1.6f, {280, -580}}}) {
    SCOPED_TRACE(c.scale);
    runtime.RegisterScene("Empty", [](engine::Scene&) {});
    // Each pass loads the empty scene anew, so the second does not start among the first one's
    // objects.
    runtime.LoadScene("Empty");
    Place("CoinIcon", {900, 1800});
    auto& game = Place("Game", c.offset);
    game.rect.pivot = {0, 0};
    game.rect.localScale = {c.scale, c.scale};
    auto& burst = runtime.ActiveScene().CreateObject("CoinVFX", &game);
    burst.rect.SetAnchors({0, 0});
    burst.rect.anchoredPosition = {300, 500};
    // Taken before the component is added, while the burst is still where it was placed.
    const engine::Vec2 start = engine::layout::WorldPosition(burst);
    burst.AddComponent<CoinBurst>();
    driver.RunFor(0.2f);
    // The limit grows with the game's scale, to 320 units in the second case; the icon is over
    // 1400 away in both.
    for (engine::Vec2 p : Pieces(burst)) EXPECT_LT(Distance(p, start), 200.0f * c.scale) << "still bursting";
    driver.RunFor(1.0f);
    EXPECT_TRUE(Pieces(burst).empty()) << "every piece is gone once it arrived";
    // Each piece was last put down on the counter.
    for (engine::GameObject* piece : burst.Children())
      EXPECT_LT(Distance(engine::layout::WorldPosition(*piece), {900, 1800}), 1.0f);
  }
}

// The balance holds the coin before the burst starts; the counter beside the
// icon shows it as the first piece lands there, and at once under reduced
// motion.
TEST_F(CoinBurstTest, TheCoinCounterCountsTheCoinInAsItLands) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    ReducedMotion::SetOn(prefs, reduced);
    auto& coins = Place("Coins", {900, 1800});
    runtime.ActiveScene().CreateObject("CoinIcon", &coins);
    engine::GameObject& value = runtime.ActiveScene().CreateObject("Value", &coins);
    const auto& label = value.AddComponent<engine::ui::Text>();
    value.AddComponent<CoinsCounter>();
    // Settles the label on 7 first, so that the later change to 8 can be timed.
    UserProgress::Current().SetCoins(7);
    driver.RunFor(0.5f);
    ASSERT_EQ(label.text, "7");

    UserProgress::Current().SetCoins(8);
    auto& burst = Place("CoinVFX", {300, 500});
    burst.AddComponent<CoinBurst>();
    const std::size_t pieces = Pieces(burst).size();
    // -1 means not seen yet; counted is 0 when the label already reads 8 before the first frame.
    int landed = -1, counted = label.text == "8" ? 0 : -1;
    // Stops once both moments are known, or after 90 frames, which is 1.5 seconds.
    for (int frame = 1; frame <= 90 && (landed < 0 || counted < 0); ++frame) {
      driver.Step(1.0f / 60);
      if (landed < 0 && Pieces(burst).size() < pieces) landed = frame;
      if (counted < 0 && label.text == "8") counted = frame;
      // Until the coin is counted the label has to stay at the old balance.
      if (counted < 0) {
        EXPECT_EQ(label.text, "7");
      }
    }
    ASSERT_GT(landed, 0) << "no piece landed";
    if (reduced) {
      EXPECT_EQ(counted, 0) << "shown at once";
    } else {
      // One frame of slack, so the test does not depend on whether the label or the piece updates
      // first.
      EXPECT_NEAR(counted, landed, 1) << "the coin is counted as it lands";
    }
    // Both passes share one scene, so this counter and burst are removed before the next pass
    // places its own.
    runtime.ActiveScene().Destroy(coins);
    runtime.ActiveScene().Destroy(burst);
    driver.Step();
  }
}

TEST_F(CoinBurstTest, WithoutACounterThePiecesFallAndFade) {
  auto& burst = Place("CoinVFX", {300, 500});
  burst.AddComponent<CoinBurst>();
  driver.RunFor(0.9f);
  // At most 300 past the starting height of 500, far from the 1800 where the other tests put the
  // icon.
  for (engine::Vec2 p : Pieces(burst)) EXPECT_LT(p.y, 800.0f);
  driver.RunFor(0.4f);
  EXPECT_TRUE(Pieces(burst).empty());
}

}  // namespace
}  // namespace numbricks::content
