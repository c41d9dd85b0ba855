#include "games/template/coin_burst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_driver.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "hud/coins_counter.h"
#include "progress/reduced_motion.h"
#include "progress/user_progress.h"

namespace numbricks {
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
    UserProgress::Current(runtime).SetCoins(7);
    driver.RunFor(0.5f);
    ASSERT_EQ(label.text, "7");

    UserProgress::Current(runtime).SetCoins(8);
    auto& burst = Place("CoinVFX", {300, 500});
    burst.AddComponent<CoinBurst>();
    const std::size_t pieces = Pieces(burst).size();
    int landed = -1, counted = label.text == "8" ? 0 : -1;
    for (int frame = 1; frame <= 90 && (landed < 0 || counted < 0); ++frame) {
      driver.Step(1.0f / 60);
      if (landed < 0 && Pieces(burst).size() < pieces) landed = frame;
      if (counted < 0 && label.text == "8") counted = frame;
      if (counted < 0) {
        EXPECT_EQ(label.text, "7");
      }
    }
    ASSERT_GT(landed, 0) << "no piece landed";
    if (reduced) {
      EXPECT_EQ(counted, 0) << "shown at once";
    } else {
      EXPECT_NEAR(counted, landed, 1) << "the coin is counted as it lands";
    }
    runtime.ActiveScene().Destroy(coins);
    runtime.ActiveScene().Destroy(burst);
    driver.Step();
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

// A merge at the board's edge, or anywhere near the screen's: whatever the
// screen's shape, no piece is ever drawn beyond the canvas, and the pieces
// still burst out rather than huddling where they started.
TEST_F(CoinBurstTest, ThePiecesStayOnTheScreenWhereverTheBurstGoesOff) {
  struct Screen {
    const char* what;
    int width, height;  // window pixels
  };
  struct Spot {
    const char* what;
    engine::Vec2 at;  // as a share of the canvas
  };
  const Screen screens[] = {{"portrait", 540, 960}, {"landscape", 1920, 1080}};
  const Spot spots[] = {{"left edge", {0.02f, 0.3f}}, {"right edge", {0.98f, 0.3f}},   {"bottom left", {0.02f, 0.02f}},
                        {"top right", {0.98f, 0.98f}}, {"bottom edge", {0.5f, 0.01f}}, {"middle", {0.5f, 0.5f}}};
  runtime.SetCanvasShape({{1080, 1920}, 1.0f, 2.0f});
  runtime.RegisterScene("Empty", [](engine::Scene&) {});
  for (const Screen& screen : screens) {
    driver.SetScreenSize(screen.width, screen.height);
    const engine::Vec2 canvas = runtime.ReferenceResolution();
    for (const bool counter : {true, false}) {
      for (const Spot& spot : spots) {
        SCOPED_TRACE(std::string(screen.what) + ", " + spot.what + (counter ? ", with a counter" : ", no counter"));
        runtime.LoadScene("Empty");
        if (counter) Place("CoinIcon", {canvas.x * 0.8f, canvas.y * 0.95f});
        auto& burst = Place("CoinVFX", {canvas.x * spot.at.x, canvas.y * spot.at.y});
        const engine::Vec2 start = engine::layout::WorldPosition(burst);
        burst.AddComponent<CoinBurst>();
        float spread = 0;
        for (int frame = 0; frame < 90; ++frame) {
          driver.Step(1.0f / 60);
          for (engine::GameObject* piece : burst.Children()) {
            if (!piece->ActiveSelf()) continue;
            const engine::Rect drawn = engine::layout::WorldBounds(*piece);
            EXPECT_GE(drawn.x, -0.01f) << "frame " << frame;
            EXPECT_GE(drawn.y, -0.01f) << "frame " << frame;
            EXPECT_LE(drawn.x + drawn.width, canvas.x + 0.01f) << "frame " << frame;
            EXPECT_LE(drawn.y + drawn.height, canvas.y + 0.01f) << "frame " << frame;
            if (frame < 15) spread = std::max(spread, Distance(drawn.Center(), start));
          }
        }
        EXPECT_GT(spread, 60.0f) << "the pieces still burst out";
      }
    }
  }
}

// Reduced motion: no fountain. One coin glides straight from the burst to
// the counter, soon, and the counter is told when it lands; without a
// counter it fades where it is.
TEST_F(CoinBurstTest, UnderReducedMotionOneCoinGoesStraightToTheCounter) {
  ReducedMotion::SetOn(prefs, true);
  runtime.RegisterScene("Empty", [](engine::Scene&) {});
  const engine::Vec2 from{300, 500}, to{900, 1800};
  for (const bool counter : {true, false}) {
    SCOPED_TRACE(counter ? "with a counter" : "no counter");
    runtime.LoadScene("Empty");
    if (counter) Place("CoinIcon", to);
    auto& burst = Place("CoinVFX", from);
    auto& effect = burst.AddComponent<CoinBurst>();
    ASSERT_EQ(Pieces(burst).size(), 1u);
    const engine::Vec2 line = to - from;
    int frames = 0;
    engine::Vec2 last = from;
    while (!Pieces(burst).empty() && frames < 120) {
      const engine::Vec2 p = Pieces(burst).front();
      last = p;
      if (counter) {
        // Its distance off the straight line from the burst to the counter.
        const float off = std::abs(line.x * (p.y - from.y) - line.y * (p.x - from.x)) / Distance(to, from);
        EXPECT_LT(off, 0.5f) << "frame " << frames;
      } else {
        EXPECT_LT(Distance(p, from), 0.5f) << "frame " << frames;
      }
      driver.Step(1.0f / 60);
      ++frames;
    }
    EXPECT_TRUE(Pieces(burst).empty());
    EXPECT_NEAR(frames / 60.0f, effect.calmFor, 1.5f / 60) << "a short effect";
    if (counter) {
      EXPECT_LT(Distance(last, to), Distance(from, to) * 0.1f) << "it ended on the counter";
    }
  }
}

}  // namespace
}  // namespace numbricks
