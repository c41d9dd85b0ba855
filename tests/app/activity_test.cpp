// When the main loop may sleep: only when nothing would change on its own.

#include "app/activity.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ad_service.h"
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

// Components that never got their Start because they were disabled or hidden
// first must not keep the loop drawing; they start once shown again.
TEST_F(ActivityTest, ComponentsDisabledOrHiddenBeforeTheirStartLetTheSceneRest) {
  struct Probe : engine::Component {
    int starts = 0;
    void Start() override { ++starts; }
  };
  auto& scene = runtime.ActiveScene();
  auto& disabled = scene.CreateObject("Disabled").AddComponent<Probe>();
  auto& hidden = scene.CreateObject("Hidden").AddComponent<Probe>();
  disabled.SetEnabled(false);
  hidden.gameObject().SetActive(false);
  driver.Step();
  driver.Step();
  EXPECT_EQ(SceneActivity(runtime), Activity::Idle);
  EXPECT_EQ(disabled.starts + hidden.starts, 0);

  disabled.SetEnabled(true);
  hidden.gameObject().SetActive(true);
  EXPECT_EQ(SceneActivity(runtime), Activity::Moving) << "both still have to start";
  driver.Step();
  EXPECT_EQ(disabled.starts, 1);
  EXPECT_EQ(hidden.starts, 1);
  EXPECT_EQ(SceneActivity(runtime), Activity::Idle);
}

// A pending ad load comes due on the clock alone, so it needs frames; once
// it has run nothing does.
TEST_F(ActivityTest, APendingAdTimerKeepsFramesComingUntilItRuns) {
  bool ran = false;
  auto guard = std::make_shared<int>(0);
  engine::AdService::Current().After(0.5, guard, [&] { ran = true; });
  EXPECT_EQ(SceneActivity(runtime), Activity::Moving);
  driver.RunFor(0.6f);
  EXPECT_TRUE(ran);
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
