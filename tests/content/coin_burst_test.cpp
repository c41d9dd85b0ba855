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
  Place("CoinIcon", {900, 1800});
  auto& burst = Place("CoinVFX", {300, 500});
  burst.AddComponent<CoinBurst>();
  driver.RunFor(0.2f);
  for (engine::Vec2 p : Pieces(burst)) EXPECT_LT(Distance(p, {300, 500}), 200.0f) << "still bursting";
  float nearest = 1e9f;
  for (float t = 0.2f; t < 1.2f; t += 1.0f / 60) {
    driver.Step(1.0f / 60);
    for (engine::Vec2 p : Pieces(burst)) nearest = std::min(nearest, Distance(p, {900, 1800}));
  }
  EXPECT_LT(nearest, 20.0f) << "no piece reached the counter";
  EXPECT_TRUE(Pieces(burst).empty()) << "every piece is gone once it arrived";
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
