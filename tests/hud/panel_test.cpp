/*
 * Drives a panel through its toggle and hide buttons and watches the content object, the toggle
 * and the number of Show and Hide calls. The toggle opens the panel; a hide button closes it and
 * switches the toggle off again. The fixture wires these together once, starting closed.
 */
#include "hud/panel.h"

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace numbricks {
namespace {

// Counts the calls that reach the overridden operations.
class CountingPanel : public Panel {
 public:
  int shows = 0;
  int hides = 0;
  void Show() override {
    // Counts first, then runs the base version so the panel really opens.
    ++shows;
    Panel::Show();
  }
  void Hide() override {
    ++hides;
    Panel::Hide();
  }
};

class PanelTest : public ::testing::Test {
 protected:
  PanelTest() {
    runtime.GetLog().SetEcho(false);
    auto& scene = runtime.ActiveScene();
    // The panel is added before its fields can be set, so the batch stays open until the toggle,
    // the content and both buttons are in place.
    scene.BeginBatch();
    toggle = &scene.CreateObject("Open").AddComponent<engine::ui::Toggle>();
    content = &scene.CreateObject("Content");
    content->SetActive(false);
    close = &scene.CreateObject("Close").AddComponent<engine::ui::Button>();
    cancel = &scene.CreateObject("Cancel").AddComponent<engine::ui::Button>();
    panel = &scene.CreateObject("Panel").AddComponent<CountingPanel>();
    panel->showToggle = toggle;
    panel->content = content;
    panel->hideButtons = {close, cancel};
    scene.EndBatch();
  }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::ui::Toggle* toggle = nullptr;
  engine::GameObject* content = nullptr;
  engine::ui::Button* close = nullptr;
  engine::ui::Button* cancel = nullptr;
  CountingPanel* panel = nullptr;
};

TEST_F(PanelTest, TheToggleOpensAndEveryHideButtonCloses) {
  for (auto* button : {close, cancel}) {
    toggle->SetIsOn(true);
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_TRUE(panel->IsOpen());
    button->Click();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(content->ActiveSelf());
  }
  // Two rounds, one call each. Closing also turns the toggle off, and the exact count shows that
  // this does not run Hide a second time.
  EXPECT_EQ(panel->shows, 2);
  EXPECT_EQ(panel->hides, 2);
}

TEST_F(PanelTest, AHideButtonOfAClosedPanelDoesNothing) {
  close->Click();
  cancel->Click();
  EXPECT_EQ(panel->hides, 0);
  EXPECT_EQ(panel->shows, 0);
  EXPECT_FALSE(content->ActiveSelf());
}

TEST_F(PanelTest, ADestroyedPanelNoLongerAnswersItsToggle) {
  runtime.ActiveScene().Destroy(panel->gameObject());
  // The fixture keeps no driver, so a temporary one runs the frame that follows the destruction.
  // The toggle sits on its own object and can still be switched afterwards.
  engine::HeadlessDriver(runtime).Step();
  toggle->SetIsOn(true);
  EXPECT_FALSE(content->ActiveSelf());
}

}  // namespace
}  // namespace numbricks
