// When the main loop may sleep: only when nothing would change on its own.

#include "app/activity.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ads/ad_service.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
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
  engine::AdService::Current(runtime).After(0.5, guard, [&] { ran = true; });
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

// Says whatever frame need it is told to, and counts its frames.
struct SaysItsNeed : engine::Component {
  engine::FrameNeed need = engine::FrameNeed::None;
  int frames = 0;
  engine::FrameNeed NeedsFrames() const override { return need; }

 protected:
  void Frame() override { ++frames; }
};

TEST_F(ActivityTest, WhatAComponentSaysItNeedsDecidesWhetherTheLoopMaySleep) {
  using engine::FrameNeed;
  struct Case {
    FrameNeed need;
    float timeScale;
    Activity expected;
  };
  const Case cases[] = {
      {FrameNeed::None, 1, Activity::Idle},
      {FrameNeed::ScaledTime, 1, Activity::Moving},
      {FrameNeed::ScaledTime, 0, Activity::Idle},  // paused: nothing of it moves, nothing wakes the loop
      {FrameNeed::RealTime, 0, Activity::Moving},
      {FrameNeed::RealTime, 1, Activity::Moving},
  };
  auto& component = runtime.ActiveScene().CreateObject("Thing").AddComponent<SaysItsNeed>();
  driver.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.need) * 10 + static_cast<int>(c.timeScale));
    component.need = c.need;
    runtime.GetTime().SetTimeScale(c.timeScale);
    EXPECT_EQ(SceneActivity(runtime), c.expected);
  }
  // Only a component that takes frames is asked.
  runtime.GetTime().SetTimeScale(1);
  component.need = FrameNeed::RealTime;
  component.SetEnabled(false);
  EXPECT_EQ(SceneActivity(runtime), Activity::Idle) << "disabled";
  component.SetEnabled(true);
  component.gameObject().SetActive(false);
  EXPECT_EQ(SceneActivity(runtime), Activity::Idle) << "hidden";
  component.gameObject().SetActive(true);
  EXPECT_EQ(SceneActivity(runtime), Activity::Moving);
}

// A fall timer as a falling-bricks game keeps one: a step per period of
// scaled time, nothing once the game is over.
struct FallTimer : engine::Component {
  float period = 0.5f;
  float sinceStep = 0;
  int steps = 0;
  bool over = false;
  engine::FrameNeed NeedsFrames() const override {
    return over ? engine::FrameNeed::None : engine::FrameNeed::ScaledTime;
  }

 protected:
  void Frame() override {
    if (over) return;
    sinceStep += runtime().GetTime().DeltaTime();
    if (sinceStep < period) return;
    sinceStep -= period;
    if (++steps == 3) over = true;
  }
};

TEST_F(ActivityTest, AFallTimerKeepsFramesComingUntilPausedOrOver) {
  auto& timer = runtime.ActiveScene().CreateObject("Game").AddComponent<FallTimer>();
  driver.Step();
  // Frames come only while the loop says Moving: drive it the way the loop does.
  auto runWhileMoving = [&](int most) {
    int frames = 0;
    for (; frames < most && SceneActivity(runtime) == Activity::Moving; ++frames) driver.Step();
    return frames;
  };
  EXPECT_EQ(runWhileMoving(36), 36);
  EXPECT_EQ(timer.steps, 1);

  runtime.GetTime().SetTimeScale(0);
  EXPECT_EQ(runWhileMoving(60), 0) << "paused, the loop sleeps";
  driver.RunFor(1);  // frames that input would bring change nothing either
  EXPECT_EQ(timer.steps, 1);

  runtime.GetTime().SetTimeScale(1);
  runWhileMoving(600);
  EXPECT_TRUE(timer.over);
  EXPECT_EQ(timer.steps, 3);
  EXPECT_EQ(SceneActivity(runtime), Activity::Idle) << "game over: nothing keeps the loop awake";
}

}  // namespace
}  // namespace numbricks::app
