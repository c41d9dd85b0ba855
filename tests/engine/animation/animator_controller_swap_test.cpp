// An animator plays its current state from whatever controller it holds in
// that frame: a controller swapped for another, the old one freed, plays the
// new one's clip of that state's name from the next frame on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/headless/headless_driver.h"

namespace engine {
namespace {

// One state of each name given, each holding the object at a scale of its own.
AnimatorControllerRef Holding(const std::vector<std::pair<std::string, float>>& states) {
  auto controller = std::make_shared<AnimatorController>();
  for (const auto& [name, scale] : states)
    controller->states.push_back({name, {0, false, [scale](float) {
                                           AnimationPose pose;
                                           pose.scale = {scale, scale};
                                           return pose;
                                         }}, ""});
  return controller;
}

TEST(AnimatorControllerSwap, TheStateIsLookedUpAgainInTheNewController) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, float>> next;
    float scaleAfter;
    std::string stateAfter;
  };
  const Case cases[] = {
      {"the same name, another clip", {{"Other", 5}, {"Rest", 3}}, 3, "Rest"},
      {"no state of that name: it holds still", {{"Other", 5}}, 2, "Rest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPreferences prefs;
    Runtime runtime{prefs};
    HeadlessDriver driver{runtime};
    Prefab prefab;
    prefab.build = [](GameObject& root) { root.AddComponent<Animator>().controller = Holding({{"Rest", 2}}); };
    GameObject& object = runtime.ActiveScene().Instantiate(prefab, nullptr);
    auto* animator = object.GetComponent<Animator>();
    driver.Step(0.1f);
    ASSERT_EQ(object.rect.localScale, (Vec2{2, 2}));

    animator->controller = Holding(c.next);  // the first one has no other owner: it is freed
    driver.Step(0.1f);
    EXPECT_EQ(object.rect.localScale, (Vec2{c.scaleAfter, c.scaleAfter}));
    EXPECT_EQ(animator->CurrentState(), c.stateAfter);
    driver.Step(0.1f);
    EXPECT_EQ(object.rect.localScale, (Vec2{c.scaleAfter, c.scaleAfter})) << "and so in later frames";
  }
}

}  // namespace
}  // namespace engine
