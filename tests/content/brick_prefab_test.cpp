/*
 * Copies the brick and empty cell prefabs into a headless scene and checks their wiring, theme
 * colours, animations and clicks. The fixture registers the themes first, since the expected
 * colours come from the current theme. Animation tests start an animation through the brick's own
 * methods, advance time with the driver, then read the animator's state and the scale of the
 * brick's rect. Nothing moves between driver calls, so each expectation describes the moment
 * reached by the steps before it.
 */
#include "content/brick_prefab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/numbered_brick.h"
#include "content/themes.h"
#include "engine/game_object.h"
#include "engine/headless_driver.h"
#include "engine/preferences.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "themes/theme_controller.h"

namespace numbricks::content {
namespace {

class BrickPrefabTest : public ::testing::Test {
 protected:
  BrickPrefabTest() {
    runtime.GetLog().SetEcho(false);
    RegisterThemes(runtime.GetAssets());
  }

  void Run(float seconds) { driver.RunFor(seconds); }

  // Each member is built from the one above it, so this order has to stay.
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
};

TEST_F(BrickPrefabTest, ACopyIsAWiredNumberedBrick) {
  auto* brick = runtime.ActiveScene().Instantiate<NumberedBrick>(*BrickPrefab(120));
  ASSERT_NE(brick, nullptr);
  // The references are asserted before use, since the lines below go through all three of them.
  ASSERT_TRUE(brick->sprite);
  ASSERT_TRUE(brick->label);
  ASSERT_TRUE(brick->labelImage);
  EXPECT_EQ(brick->rectTransform().pivot, (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(brick->rectTransform().sizeDelta, (engine::Vec2{120, 120}));
  EXPECT_TRUE(brick->label->bold);
  EXPECT_FALSE(brick->labelImage->gameObject().ActiveSelf());
  EXPECT_TRUE(brick->labelImage->preserveAspect);
  EXPECT_EQ(brick->sprite->type, engine::ui::Image::Type::Sliced);
  // The number and the colour index are set separately; 4096 is 2 to the power 12, hence index 12.
  brick->SetNumber(4096);
  brick->SetColorIndex(12);
  EXPECT_EQ(brick->label->text, "4096");
  EXPECT_EQ(brick->sprite->color, ThemeController::Instance().CurrentTheme()->spriteColors[12]);
}

TEST_F(BrickPrefabTest, LandingAndMergingPlayOnceAndComeBackToRest) {
  for (const char* trigger : {"Land", "Merge"}) {
    SCOPED_TRACE(trigger);
    auto* brick = runtime.ActiveScene().Instantiate<NumberedBrick>(*BrickPrefab(100));
    auto* animator = brick->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // One step before the trigger, so that the animator is seen resting in Default first.
    driver.Step();
    EXPECT_EQ(animator->CurrentState(), "Default");

    // The callback holds a reference to this local, so the animation has to end within the same
    // pass of the loop.
    bool done = false;
    if (std::string(trigger) == "Land") brick->DoLandingAnimation([&] { done = true; });
    else brick->DoMergingAnimation([&] { done = true; });
    driver.Step();
    EXPECT_EQ(animator->CurrentState(), trigger);
    Run(0.1f);
    EXPECT_NE(brick->rectTransform().localScale, (engine::Vec2{1, 1})) << "nothing moves";
    // With the 0.1 seconds above, the whole animation has about 0.6 seconds to finish, call back
    // and restore the scale exactly.
    Run(0.5f);
    EXPECT_TRUE(done);
    EXPECT_EQ(animator->CurrentState(), "Default");
    EXPECT_EQ(brick->rectTransform().localScale, (engine::Vec2{1, 1}));
  }
}

TEST_F(BrickPrefabTest, MergingPopsToAboutAFifthAboveItsSize) {
  auto* brick = runtime.ActiveScene().Instantiate<NumberedBrick>(*BrickPrefab(100));
  driver.Step();
  brick->DoMergingAnimation();
  // The peak falls somewhere between start and rest, so the scale is sampled after every step and
  // the largest kept.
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
  // Five times the 0.6 seconds in which landing and merging are back at rest, so a blink that
  // plays only once would be caught here.
  Run(3.0f);
  EXPECT_EQ(animator->CurrentState(), "Blink");
  // Starts at the resting scale, so only a real shrink during the 60 steps can lower it below
  // 0.95.
  float smallest = 1;
  for (int i = 0; i < 60; ++i) {
    driver.Step();
    smallest = std::min(smallest, brick->rectTransform().localScale.x);
  }
  EXPECT_LT(smallest, 0.95f) << "the pulse stopped";

  brick->DoStopBlinking();
  Run(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Default");
  EXPECT_EQ(brick->rectTransform().localScale, (engine::Vec2{1, 1}));
  // The group is optional, but if the brick has one it must be fully opaque again once blinking
  // ends.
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
  EXPECT_EQ(brick->sprite->color, ThemeController::Instance().CurrentTheme()->emptyColor);
  int clicks = 0;
  // Adds one only when the event passes this very brick, so the expected count checks the sender
  // as well as the click.
  auto connection = brick->PointerClick.Subscribe([&](Brick& b) { clicks += &b == brick; });
  driver.Click(cell);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace numbricks::content
