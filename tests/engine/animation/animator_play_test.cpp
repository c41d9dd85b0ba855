// Playing a state at once: the object shows the state's first pose in the
// same frame, whether the animator is made already or not yet, and keeps its
// rest size as the base of every pose.

#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// "Grow": from a quarter of the rest size to the whole over 0.1 s, then rest.
AnimatorControllerRef GrowController() {
  auto controller = std::make_shared<AnimatorController>();
  controller->states = {
      {"Rest", {0, false, [](float) { return AnimationPose{}; }}, ""},
      {"Grow", {0.1f, false, [](float t) {
                  AnimationPose pose;
                  pose.scale = Vec2{1, 1} * (0.25f + 7.5f * t);
                  return pose;
                }}, "Rest"},
  };
  controller->triggers = {{"Grow", "Grow"}};
  return controller;
}

TEST(AnimatorPlay, ShowsTheFirstPoseAtOnceBeforeOrAfterTheAnimatorIsMade) {
  for (const bool beforeMade : {true, false}) {
    SCOPED_TRACE(beforeMade ? "played as it is built" : "played once made");
    MemoryPreferences prefs;
    Runtime runtime{prefs};
    HeadlessDriver driver{runtime};
    Prefab prefab;
    prefab.rect.localScale = {2, 2};
    prefab.build = [beforeMade](GameObject& root) {
      auto& animator = root.AddComponent<Animator>();
      animator.controller = GrowController();
      if (beforeMade) animator.Play("Grow");
    };
    GameObject& object = runtime.ActiveScene().Instantiate(prefab, nullptr);
    auto* animator = object.GetComponent<Animator>();
    if (!beforeMade) animator->Play("Grow");
    EXPECT_EQ(animator->CurrentState(), "Grow");
    EXPECT_EQ(object.rect.localScale, (Vec2{0.5f, 0.5f})) << "a quarter of its rest size, before any frame";
    animator->Play("Missing");
    EXPECT_EQ(animator->CurrentState(), "Grow") << "an unknown state changes nothing";

    driver.Step(0.05f);
    EXPECT_NEAR(object.rect.localScale.x, 2 * 0.625f, 1e-4f) << "and it plays on from there";
    driver.Step(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Rest");
    EXPECT_EQ(object.rect.localScale, (Vec2{2, 2})) << "back at its rest size";
  }
}

}  // namespace
}  // namespace engine
