/*
 * Checks that a pause stops time while its object is shown and the component enabled, and sets it
 * running again when either ends.
 */
#include "hud/pause.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace numbricks {
namespace {

TEST(PauseTest, TheTimeScaleFollowsTheShownStateOfItsObject) {
  engine::MemoryPreferences prefs;
  engine::Runtime runtime(prefs);
  runtime.GetLog().SetEcho(false);
  auto& view = runtime.ActiveScene().CreateObject("PauseView");
  view.SetActive(false);
  auto& pause = view.AddComponent<Pause>();
  // Neither 0 nor 1, so a write by the hidden pause would show.
  runtime.GetTime().SetTimeScale(0.5f);
  EXPECT_FLOAT_EQ(runtime.GetTime().TimeScale(), 0.5f) << "a hidden pause does nothing";

  view.SetActive(true);
  EXPECT_FLOAT_EQ(runtime.GetTime().TimeScale(), 0);
  view.SetActive(false);
  // Back to 1, not to the 0.5 set earlier.
  EXPECT_FLOAT_EQ(runtime.GetTime().TimeScale(), 1);
  view.SetActive(true);
  pause.SetEnabled(false);
  EXPECT_FLOAT_EQ(runtime.GetTime().TimeScale(), 1);
}

}  // namespace
}  // namespace numbricks
