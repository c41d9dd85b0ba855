#include "content/coin_burst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/headless_driver.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace numbricks::content {
namespace {

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class CoinBurstTest : public ::testing::Test {
 protected:
  CoinBurstTest() { runtime.GetLog().SetEcho(false); }

  engine::GameObject& Place(const char* name, engine::Vec2 at) {
    auto& object = runtime.ActiveScene().CreateObject(name);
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
  for (const Case c : {Case{1, {0, 0}}, Case{1.6f, {280, -580}}}) {
    SCOPED_TRACE(c.scale);
    runtime.RegisterScene("Empty", [](engine::Scene&) {});
    runtime.LoadScene("Empty");
    Place("CoinIcon", {900, 1800});
    auto& game = Place("Game", c.offset);
    game.rect.pivot = {0, 0};
    game.rect.localScale = {c.scale, c.scale};
    auto& burst = runtime.ActiveScene().CreateObject("CoinVFX", &game);
    burst.rect.SetAnchors({0, 0});
    burst.rect.anchoredPosition = {300, 500};
    const engine::Vec2 start = engine::layout::WorldPosition(burst);
    burst.AddComponent<CoinBurst>();
    driver.RunFor(0.2f);
    for (engine::Vec2 p : Pieces(burst)) EXPECT_LT(Distance(p, start), 200.0f * c.scale) << "still bursting";
    driver.RunFor(1.0f);
    EXPECT_TRUE(Pieces(burst).empty()) << "every piece is gone once it arrived";
    // Each piece was last put down on the counter.
    for (engine::GameObject* piece : burst.Children())
      EXPECT_LT(Distance(engine::layout::WorldPosition(*piece), {900, 1800}), 1.0f);
  }
}

TEST_F(CoinBurstTest, WithoutACounterThePiecesFallAndFade) {
  auto& burst = Place("CoinVFX", {300, 500});
  burst.AddComponent<CoinBurst>();
  driver.RunFor(0.9f);
  for (engine::Vec2 p : Pieces(burst)) EXPECT_LT(p.y, 800.0f);
  driver.RunFor(0.4f);
  EXPECT_TRUE(Pieces(burst).empty());
}

}  // namespace
}  // namespace numbricks::content
