// When the main loop may sleep: only when nothing would change on its own.

#include "app/activity.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/headless_driver.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"

namespace numbricks::app {
namespace {

engine::AnimationClip Clip(float length, bool loop = false) {
  return {length, loop, [](float) { return engine::AnimationPose{}; }};
}

class ActivityTest : public ::testing::Test {
 protected:
  engine::Animator& AddAnimator(std::shared_ptr<engine::AnimatorController> controller) {
    // Built in a batch, as scenes and templates are, so the controller is in
    // place when the animator is created.
    runtime.ActiveScene().BeginBatch();
    auto& animator = runtime.ActiveScene().CreateObject("Brick").AddComponent<engine::Animator>();
    animator.controller = std::move(controller);
    runtime.ActiveScene().EndBatch();
    driver.Step();  // creation and start
    return animator;
  }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
};

TEST_F(ActivityTest, AnEmptySceneAtRestIsIdle) {
  runtime.ActiveScene().CreateObject("Thing").AddComponent<engine::ui::Image>();
  EXPECT_EQ(SceneActivity(runtime), Activity::Moving) << "a new object still has to start";
  driver.Step();
  EXPECT_EQ(SceneActivity(runtime), Activity::Idle);
}

TEST_F(ActivityTest, AnAnimatorMovesUntilItsClipEndsAndAgainWhenTriggered) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Default", Clip(0), ""}, {"Land", Clip(0.5f), "Default"}};
  controller->triggers = {{"Land", "Land"}};
  auto& animator = AddAnimator(controller);
  EXPECT_EQ(SceneActivity(runtime), Activity::Idle);

  animator.SetTrigger("Land");
  EXPECT_EQ(SceneActivity(runtime), Activity::Moving) << "a waiting trigger changes the pose next frame";
  driver.RunFor(0.3f);
  EXPECT_EQ(animator.CurrentState(), "Land");
  EXPECT_EQ(SceneActivity(runtime), Activity::Moving);
  driver.RunFor(0.3f);
  EXPECT_EQ(animator.CurrentState(), "Default");
  EXPECT_EQ(SceneActivity(runtime), Activity::Idle);

  animator.SetTrigger("Unknown");  // no transition uses it, so it never fires
  EXPECT_EQ(SceneActivity(runtime), Activity::Idle);
}

TEST_F(ActivityTest, ALoopingClipMovesForeverUnlessTimeStandsStill) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Blink", Clip(0.4f, true), ""}};
  auto& animator = AddAnimator(controller);
  driver.RunFor(2);
  EXPECT_EQ(SceneActivity(runtime), Activity::Moving);

  runtime.GetTime().SetTimeScale(0);
  EXPECT_EQ(SceneActivity(runtime), Activity::Idle) << "a paused game draws nothing new";
  animator.unscaledTime = true;
  EXPECT_EQ(SceneActivity(runtime), Activity::Moving) << "unless the clip runs on unscaled time";
  animator.gameObject().SetActive(false);
  EXPECT_EQ(SceneActivity(runtime), Activity::Idle);
}

TEST_F(ActivityTest, PendingTasksMoveAndAreFrozenByAZeroTimeScale) {
  auto& owner = runtime.ActiveScene().CreateObject("Owner").AddComponent<engine::Animator>();
  driver.Step();
  owner.StartDelay(1, [] {});
  EXPECT_EQ(SceneActivity(runtime), Activity::Moving);
  runtime.GetTime().SetTimeScale(0);
  EXPECT_EQ(SceneActivity(runtime), Activity::Frozen);
  runtime.GetTime().SetTimeScale(1);
  driver.RunFor(1.1f);
  EXPECT_EQ(SceneActivity(runtime), Activity::Idle);
}

}  // namespace
}  // namespace numbricks::app
