#include "games/template/board_template.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace numbricks {
namespace {

// The carousel's poses of a board: where they lead and how they get there.
class BoardPosesTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  BoardPosesTest() {
    runtime.GetLog().SetEcho(false);
    layout.board = {100, 400, 880, 880};
    layout.middle = {0.7f, {0, 136}};
    layout.small = {0.6f, {0, 120}};
    board = &runtime.ActiveScene().CreateObject("Board");
    board->rect.anchoredPosition = {540, 840};
    animator = &board->AddComponent<engine::Animator>();
    animator->controller = BoardPoseController(layout);
  }

  float Scale() const { return board->rect.localScale.x; }
  engine::Vec2 Position() const { return board->rect.anchoredPosition; }
  // The largest change of scale between two frames over seconds.
  float LargestStep(float seconds) {
    float largest = 0;
    for (float t = 0; t < seconds; t += kFrame) {
      const float before = Scale();
      driver.Step(kFrame);
      largest = std::max(largest, std::abs(Scale() - before));
    }
    return largest;
  }

  GameLayout layout;
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  engine::GameObject* board = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(BoardPosesTest, TheFirstFrameShowsTheBoardAtFullSizeWithoutGrowingIn) {
  driver.Step(kFrame);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_EQ(Position(), (engine::Vec2{540, 840}));
  EXPECT_EQ(LargestStep(0.5f), 0.0f);
}

TEST_F(BoardPosesTest, EachPoseEndsWhereTheLayoutSays) {
  const struct {
    const char* trigger;
    float scale;
    engine::Vec2 position;
  } cases[] = {
      {BoardPoses::kSmall, 0.6f, {540, 960}},
      {BoardPoses::kMiddle, 0.7f, {540, 976}},
      {BoardPoses::kBig, 1.0f, {540, 840}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trigger);
    animator->SetTrigger(c.trigger);
    driver.RunFor(1.0f);
    EXPECT_NEAR(Scale(), c.scale, 1e-4f);
    EXPECT_NEAR(Position().x, c.position.x, 1e-3f);
    EXPECT_NEAR(Position().y, c.position.y, 1e-3f);
  }
}

// A view closed while the board is still shrinking: the way back starts
// where the board is, so nothing jumps.
TEST_F(BoardPosesTest, APoseTriggeredMidwayGoesOnFromWhereTheBoardStands) {
  animator->SetTrigger(BoardPoses::kSmall);
  driver.RunFor(0.08f);
  const float midway = Scale();
  ASSERT_LT(midway, 0.99f);
  ASSERT_GT(midway, 0.61f);
  animator->SetTrigger(BoardPoses::kBig);
  // A full-range move over 0.25 s with an easing that starts fast moves at
  // most a few hundredths of the scale per frame.
  EXPECT_LT(LargestStep(0.5f), 0.05f);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace numbricks
