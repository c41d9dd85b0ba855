/*
 * Builds bricks and empty cells from their prefabs in a headless runtime and checks their wiring,
 * colours, animations and timing. Each test copies a prefab into the active scene, triggers a
 * motion on the brick, then steps the driver frame by frame while it samples scale, position and
 * animator state. Motions report their end through a callback, so the tests check both what shows
 * and when the caller hears of it. A new brick first grows in, and tests that need it at rest run
 * past that before they measure. The reduced motion setting lives in the preferences that the
 * runtime shares, and is set before the brick it applies to is made.
 */
#include "games/template/brick_prefab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/numbered_brick.h"
#include "progress/reduced_motion.h"
#include "content/themes.h"
#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "themes/theme_controller.h"

namespace numbricks {
namespace {

class BrickPrefabTest : public ::testing::Test {
 protected:
  BrickPrefabTest() {
    runtime.GetLog().SetEcho(false);
    // The colour checks read the current theme, so the themes have to be among the assets before a
    // test makes its first brick.
    content::RegisterThemes(runtime.GetAssets());
  }

  void Run(float seconds) { driver.RunFor(seconds); }

  // The order of these three matters: the runtime is built on the preferences and the driver on
  // the runtime, and they are torn down in reverse.
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
};

TEST_F(BrickPrefabTest, ACopyIsAWiredNumberedBrick) {
  auto* brick = runtime.ActiveScene().Instantiate<NumberedBrick>(*BrickPrefab(120));
  ASSERT_NE(brick, nullptr);
  ASSERT_TRUE(brick->sprite);
  ASSERT_TRUE(brick->label);
  ASSERT_TRUE(brick->labelImage);
  EXPECT_EQ(brick->rectTransform().pivot, (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(brick->rectTransform().sizeDelta, (engine::Vec2{120, 120}));
  EXPECT_TRUE(brick->label->bold);
  EXPECT_FALSE(brick->labelImage->gameObject().ActiveSelf());
  EXPECT_TRUE(brick->labelImage->preserveAspect);
  EXPECT_EQ(brick->sprite->type, engine::ui::Image::Type::Sliced);
  // Number and colour index are set apart from each other: 4096 goes to the label as text, while
  // 12 picks the theme's sprite colour directly.
  brick->SetNumber(4096);
  brick->SetColorIndex(12);
  EXPECT_EQ(brick->label->text, "4096");
  EXPECT_EQ(brick->sprite->color, ThemeController::Instance(runtime).CurrentTheme()->spriteColors[12]);
}

TEST_F(BrickPrefabTest, LandingAndMergingPlayOnceAndComeBackToRest) {
  for (const char* trigger : {"Land", "Merge"}) {
    SCOPED_TRACE(trigger);
    auto* brick = runtime.ActiveScene().Instantiate<NumberedBrick>(*BrickPrefab(100));
    auto* animator = brick->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    Run(0.3f);  // past its grow-in
    EXPECT_EQ(animator->CurrentState(), "Default");

    bool done = false;
    if (std::string(trigger) == "Land") brick->DoLandingAnimation([&] { done = true; });
    else brick->DoMergingAnimation([&] { done = true; });
    // The trigger shows in the animator's state only once a frame has run, so the state is read
    // after this step.
    driver.Step();
    EXPECT_EQ(animator->CurrentState(), trigger);
    Run(0.1f);
    EXPECT_NE(brick->rectTransform().localScale, (engine::Vec2{1, 1})) << "nothing moves";
    Run(0.5f);
    EXPECT_TRUE(done);
    EXPECT_EQ(animator->CurrentState(), "Default");
    // Compared exactly, not nearly: a clip that ended a little off full size would leave the brick
    // that way.
    EXPECT_EQ(brick->rectTransform().localScale, (engine::Vec2{1, 1}));
  }
}

// A brick that lands as it is made is a new arrival: it lands by growing in.
TEST_F(BrickPrefabTest, ANewBrickGrowsInUnlessItMergesAtOnceOrMotionIsReduced) {
  struct Case {
    const char* what;
    bool landsAtOnce;
    bool mergesAtOnce;
    bool reduced;
    bool growsIn;
  };
  const Case cases[] = {
      {"a new brick", false, false, false, true},
      {"one that lands as it is made", true, false, false, true},
      {"one that merges as it is made", false, true, false, false},
      {"under reduced motion", false, false, true, false},
      {"landing under reduced motion", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written in every case, also when false, because the preferences outlive the case and would
    // carry the last setting into the next.
    ReducedMotion::SetOn(prefs, c.reduced);
    auto* brick = runtime.ActiveScene().Instantiate<NumberedBrick>(*BrickPrefab(100));
    auto* animator = brick->gameObject().GetComponent<engine::Animator>();
    bool landed = false;
    // No frame has run since the brick was made, which is what makes this landing or merge come
    // "at once".
    if (c.landsAtOnce) brick->DoLandingAnimation([&] { landed = true; });
    if (c.mergesAtOnce) brick->DoMergingAnimation();
    // Starts at full size, so only shrinking shows here; the pop of a merge, which goes above 1,
    // leaves it at 1.
    float smallest = 1;
    bool appeared = false, squashed = false;
    for (int i = 0; i < 15; ++i) {
      driver.Step();
      smallest = std::min(smallest, brick->rectTransform().localScale.x);
      // Both states pass within the 15 frames, so each frame is looked at and one sighting is
      // enough.
      appeared |= animator->CurrentState() == "Appear";
      squashed |= animator->CurrentState() == "Land";
    }
    EXPECT_EQ(appeared, c.growsIn);
    EXPECT_FALSE(squashed) << "a new brick is not squashed";
    if (c.landsAtOnce) {
      // The landing callback may take until this sixteenth frame, but no longer.
      driver.Step();
      EXPECT_TRUE(landed) << "its game still hears of the landing after its delay";
    }
    if (c.growsIn) {
      EXPECT_LT(smallest, 0.6f);
    }
    if (c.reduced) {
      EXPECT_EQ(smallest, 1.0f) << "nothing may move";
    }
    Run(0.3f);
    EXPECT_EQ(animator->CurrentState(), "Default");
    EXPECT_EQ(brick->rectTransform().localScale, (engine::Vec2{1, 1}));
  }
}

TEST_F(BrickPrefabTest, ABrickSettlesWhereItsPathEndsAndOnlyThere) {
  auto* brick = runtime.ActiveScene().Instantiate<NumberedBrick>(*BrickPrefab(100));
  auto* animator = brick->gameObject().GetComponent<engine::Animator>();
  // The grow-in has to be over first, or its "Appear" state would be recorded below and fail the
  // check for "Default".
  Run(0.3f);
  bool arrived = false;
  brick->DoLocalPath({{100, 0}, {200, 0}}, [&] { arrived = true; });
  std::vector<std::string> states;
  float smallest = 1;
  while (!arrived) {
    driver.Step();
    // The frame of arrival is left out, since the settle may already have begun in it.
    if (!arrived) states.push_back(animator->CurrentState());
  }
  EXPECT_TRUE(std::all_of(states.begin(), states.end(), [](const std::string& s) { return s == "Default"; }))
      << "it settles at the first corner already";
  EXPECT_EQ(brick->rectTransform().anchoredPosition, (engine::Vec2{200, 0})) << "the settle never moves it";
  for (int i = 0; i < 10; ++i) {
    driver.Step();
    smallest = std::min(smallest, brick->rectTransform().localScale.x);
    EXPECT_EQ(brick->rectTransform().anchoredPosition, (engine::Vec2{200, 0}));
  }
  // The two bounds together ask for a dip of between 3 and 10 per cent.
  EXPECT_LT(smallest, 0.97f);
  EXPECT_GT(smallest, 0.9f) << "a settle, not a squash";
  Run(0.3f);
  EXPECT_EQ(brick->rectTransform().localScale, (engine::Vec2{1, 1}));
}

// Reduced motion shortens travels and leaves out the squash and pop, but a
// game waiting for a landing or merge waits just as long as before.
TEST_F(BrickPrefabTest, ReducedMotionTravelsFasterAndStillButKeepsEveryDelay) {
  struct Timing {
    int travelFrames = 0;
    int landingFrames = 0;
    int mergeFrames = 0;
    // These start outside the scales a brick takes here, so the first sampled frame replaces both.
    // The largest is read from x and the smallest from y.
    float largestScale = 0;
    float smallestScale = 2;
  };
  // Runs the same travel, landing and merge on a fresh brick in either mode, so the two results
  // differ only by the setting.
  auto measure = [&](bool reduced) {
    ReducedMotion::SetOn(prefs, reduced);
    auto* brick = runtime.ActiveScene().Instantiate<NumberedBrick>(*BrickPrefab(100));
    brick->moveDuration = 0.1f;
    Run(0.3f);
    Timing t;
    // Hands start a callback and counts the frames until it is called; the limit of 200 ends the
    // count if it never is. The scales gather in t over all three motions, not one by one.
    auto framesUntil = [&](auto start) {
      bool done = false;
      start([&] { done = true; });
      int frames = 0;
      while (!done && frames < 200) {
        driver.Step();
        ++frames;
        t.largestScale = std::max(t.largestScale, brick->rectTransform().localScale.x);
        t.smallestScale = std::min(t.smallestScale, brick->rectTransform().localScale.y);
      }
      return frames;
    };
    t.travelFrames = framesUntil([&](auto done) { brick->DoLocalPath({{100, 0}, {200, 0}, {300, 0}}, done); });
    t.landingFrames = framesUntil([&](auto done) { brick->DoLandingAnimation(done); });
    t.mergeFrames = framesUntil([&](auto done) { brick->DoMergingAnimation(done); });
    Run(0.5f);
    runtime.ActiveScene().Destroy(brick->gameObject());
    return t;
  };
  const Timing full = measure(false);
  const Timing reduced = measure(true);
  // If the full travel took 25 frames, the limit would be 17.5 and the reduced one could take at
  // most 17.
  EXPECT_LT(reduced.travelFrames, full.travelFrames * 0.7);
  EXPECT_GT(reduced.travelFrames, 0);
  EXPECT_EQ(reduced.landingFrames, full.landingFrames);
  EXPECT_EQ(reduced.mergeFrames, full.mergeFrames);
  EXPECT_GT(full.largestScale, 1.1f);
  EXPECT_LT(full.smallestScale, 0.95f);
  // Exact again: in no sampled frame of the three motions may x go above 1 or y below it.
  EXPECT_EQ(reduced.largestScale, 1.0f);
  EXPECT_EQ(reduced.smallestScale, 1.0f);
}

TEST_F(BrickPrefabTest, MergingPopsToAboutAFifthAboveItsSize) {
  auto* brick = runtime.ActiveScene().Instantiate<NumberedBrick>(*BrickPrefab(100));
  // With a frame gone by, the merge no longer comes as the brick is made. Sizes below 1 from the
  // grow-in do not matter, as only the largest is kept.
  driver.Step();
  brick->DoMergingAnimation();
  float largest = 0;
  for (int i = 0; i < 40; ++i) {
    driver.Step();
    largest = std::max(largest, brick->rectTransform().localScale.x);
  }
  EXPECT_GT(largest, 1.15f);
  EXPECT_LT(largest, 1.3f);
}

TEST_F(BrickPrefabTest, BlinkingLastsUntilDefault) {
  auto* brick = runtime.ActiveScene().Instantiate<NumberedBrick>(*BrickPrefab(100));
  auto* animator = brick->gameObject().GetComponent<engine::Animator>();
  driver.Step();
  brick->DoBlinkingAnimation();
  // Far longer than a landing or merge takes to return to "Default", so a blink that played only
  // once would show here.
  Run(3.0f);
  EXPECT_EQ(animator->CurrentState(), "Blink");
  float smallest = 1;
  // A single frame could catch the pulse near full size, so the low point is searched for over 60
  // frames.
  for (int i = 0; i < 60; ++i) {
    driver.Step();
    smallest = std::min(smallest, brick->rectTransform().localScale.x);
  }
  EXPECT_LT(smallest, 0.95f) << "the pulse stopped";

  brick->DoStopBlinking();
  Run(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Default");
  EXPECT_EQ(brick->rectTransform().localScale, (engine::Vec2{1, 1}));
  // A canvas group is not required of the prefab; where there is one, stopping the blink must
  // leave it fully opaque.
  auto* group = brick->gameObject().GetComponent<engine::ui::CanvasGroup>();
  if (group) {
    EXPECT_EQ(group->alpha, 1.0f);
  }
}

TEST_F(BrickPrefabTest, AnEmptyCellIsAClickableCellInTheEmptyColour) {
  engine::GameObject& cell = runtime.ActiveScene().Instantiate(*EmptyCellPrefab(90));
  EXPECT_EQ(cell.Name(), "Cell");
  auto* brick = cell.GetComponent<Brick>();
  ASSERT_NE(brick, nullptr);
  ASSERT_TRUE(brick->sprite);
  EXPECT_EQ(brick->sprite->color, ThemeController::Instance(runtime).CurrentTheme()->emptyColor);
  int clicks = 0;
  // Counts a click only when the event hands over this very cell's brick, so a count of 1 proves
  // both the click and its sender.
  auto connection = brick->PointerClick.Subscribe([&](Brick& b) { clicks += &b == brick; });
  driver.Click(cell);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace numbricks
