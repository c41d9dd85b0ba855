// The keyboard focus: Tab and Shift+Tab over the controls in reading order,
// a view keeping the focus inside it and giving it back when it closes,
// Return and Space pressing the focused control from key down to key up, and
// the keys left to the game on a screen whose ring is not shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_order.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/graphic.h"
#include "engine/ui/keyboard_focus.h"

namespace {

using engine::GameObject;
using engine::Key;
using engine::Vec2;
using engine::ui::Button;

class KeyboardFocusTest : public ::testing::Test {
 protected:
  // Makes a button that adds its name to clicks when pressed. The name is captured by value,
  // because the parameter is a reference that need not outlive this call.
  Button& Control(const std::string& name, Vec2 centre, Vec2 size = {100, 100}, GameObject* parent = nullptr) {
    // Asks for the active scene on each call instead of using the fixture's reference, so a scene
    // builder can call this for a scene loaded later.
    auto& o = runtime.ActiveScene().CreateObject(name, parent);
    o.rect.SetAnchors({0, 0});
    o.rect.sizeDelta = size;
    o.rect.anchoredPosition = centre;
    o.AddComponent<engine::ui::Image>();
    auto& button = o.AddComponent<Button>();
    button.Clicked.Subscribe(o, [this, name] { clicks.push_back(name); });
    return button;
  }
  // A view over the screen: a full-size object that keeps the focus.
  GameObject& View(const std::string& name) {
    auto& o = runtime.ActiveScene().CreateObject(name);
    o.rect.SetAnchors({0, 0});
    o.rect.sizeDelta = {1080, 1920};
    o.rect.anchoredPosition = {540, 960};
    // Off before the scope is added, so a view can be filled with controls first and opens when
    // the test activates it.
    o.SetActive(false);
    o.AddComponent<engine::ui::FocusScope>();
    return o;
  }
  // Queues the key and runs a frame, so what the key causes can be checked on return. The key
  // stays down until KeyUp.
  void KeyDown(Key key) {
    engine::Input::Current(runtime).QueueKey(key, true);
    driver.Step();
  }
  void KeyUp(Key key) {
    engine::Input::Current(runtime).QueueKey(key, false);
    driver.Step();
  }
  // Down and up fall in separate frames, as a click comes with the key up.
  void Press(Key key) {
    KeyDown(key);
    KeyUp(key);
  }
  engine::ui::KeyboardFocus& focus() { return engine::ui::KeyboardFocus::Current(runtime); }
  // Gives an empty string when nothing has the focus, so tests can compare names without a null
  // check.
  std::string Focused() {
    auto* control = focus().Focused();
    return control ? control->gameObject().Name() : "";
  }
  // With no argument the order covers the whole scene; otherwise it is limited to the given
  // object.
  std::vector<std::string> Order(const GameObject* within = nullptr) {
    std::vector<std::string> names;
    for (auto* control : engine::ui::FocusOrder(scene, within)) names.push_back(control->gameObject().Name());
    return names;
  }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::Scene& scene = runtime.ActiveScene();
  engine::HeadlessDriver driver{runtime};
  std::vector<std::string> clicks;
};

TEST_F(KeyboardFocusTest, TabTakesTheControlsInReadingOrderWhereverTheySitInTheTree) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, Vec2>> controls;  // made in this order, 100 x 100 unless tall
    std::vector<std::string> order;
  };
  // y grows upwards, so the control at 1500 comes before those at 800 and 200. Among controls 100
  // high, centres 40 apart (520 and 480) still share a row and go left to right, while 140 apart
  // (700 and 560) makes two rows, the upper one first even though it lies further right.
  const Case cases[] = {
      {"a row, made right to left", {{"C", {700, 500}}, {"B", {400, 500}}, {"A", {100, 500}}}, {"A", "B", "C"}},
      {"rows from the top down", {{"Low", {100, 200}}, {"High", {500, 1500}}, {"Middle", {900, 800}}},
       {"High", "Middle", "Low"}},
      {"a control a little lower stays in its row", {{"Right", {600, 520}}, {"Left", {200, 480}}}, {"Left", "Right"}},
      {"one below the row's height starts a row", {{"Top", {600, 700}}, {"Under", {200, 560}}}, {"Top", "Under"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GameObject*> made;
    for (auto [name, centre] : c.controls) made.push_back(&Control(name, centre).gameObject());
    EXPECT_EQ(Order(), c.order);
    // The next case must not find these controls in its order, so they are destroyed and a frame
    // is run.
    for (GameObject* o : made) scene.Destroy(*o);
    driver.Step();
  }
}

TEST_F(KeyboardFocusTest, TabAndShiftTabGoRoundSkippingWhatCannotBePressed) {
  Control("A", {100, 500});
  Button& b = Control("B", {400, 500});
  Control("C", {700, 500});
  Control("Hidden", {1000, 500}).gameObject().SetActive(false);
  // B stays visible between A and C, and Hidden lies to the right of C; the round has to pass over
  // both.
  b.interactable = false;
  EXPECT_EQ(Focused(), "") << "no focus before the first key";
  std::vector<std::string> seen;
  // Tab goes to A, then C past the idle B, then wraps to A. Shift+Tab wraps back to C and then
  // returns to A.
  for (Key key : {Key::Tab, Key::Tab, Key::Tab, Key::BackTab, Key::BackTab}) {
    Press(key);
    seen.push_back(Focused());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "C", "A", "C", "A"}));
  EXPECT_TRUE(focus().RingShown());
  EXPECT_TRUE(clicks.empty()) << "moving the focus presses nothing";
}

TEST_F(KeyboardFocusTest, ReturnPressesTheFocusedControlFromKeyDownToKeyUp) {
  Control("A", {100, 500});
  Button& b = Control("B", {400, 500});
  Press(Key::Tab);
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "B");
  // Taken before any press, to show that the shrink appears with the key down and is fully undone
  // with the key up.
  const Vec2 scale = b.rectTransform().localScale;
  for (Key key : {Key::Return, Key::Space}) {
    KeyDown(key);
    EXPECT_TRUE(b.Pressed()) << engine::KeyName(key) << " down shows the press";
    EXPECT_LT(b.rectTransform().localScale.x, scale.x);
    EXPECT_TRUE(clicks.empty()) << "the click comes as the key goes up";
    EXPECT_FALSE(engine::Input::Current(runtime).GetKey(key)) << "the game does not see a key the focus took";
    KeyUp(key);
    EXPECT_FALSE(b.Pressed());
    EXPECT_EQ(b.rectTransform().localScale.x, scale.x);
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
    // The next key's check between down and up expects an empty list.
    clicks.clear();
  }
}

TEST_F(KeyboardFocusTest, OnTheScreenTheGameKeepsItsKeysUnlessTheRingShows) {
  Control("A", {100, 500});
  std::vector<Key> heard;
  auto& listener = scene.CreateObject("Listener");
  // Stands in for the game: it hears the keys that the focus does not take for itself.
  engine::Input::Current(runtime).KeyPressed.Subscribe(listener, [&](Key key) { heard.push_back(key); });

  Press(Key::Return);
  EXPECT_EQ(heard, std::vector<Key>{Key::Return}) << "no focus: Return is the game's";

  // A click focuses the control it presses, and hides the ring.
  driver.Click({100, 500});
  // The click pressed A as well as focusing it, and that entry would hide whether Space presses
  // anything.
  clicks.clear();
  EXPECT_EQ(Focused(), "A");
  EXPECT_FALSE(focus().RingShown());
  Press(Key::Space);
  EXPECT_TRUE(clicks.empty()) << "a pointer player's Space stays the game's";
  EXPECT_EQ(heard.back(), Key::Space);

  // With the ring shown, Return presses; an arrow gives the keys back.
  Press(Key::Tab);
  // A has the focus and the ring is now shown, so this Return is the focus' to take.
  Press(Key::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});
  // Space is still the last key heard, so neither the Tab nor the Return got through to the
  // listener.
  EXPECT_EQ(heard.back(), Key::Space) << "the game did not hear the Return";
  Press(Key::Left);
  EXPECT_EQ(Focused(), "");
  Press(Key::Return);
  // The last key heard before this was not a Return, so this one did reach the game; the click
  // count stays at one.
  EXPECT_EQ(heard.back(), Key::Return);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(KeyboardFocusTest, AViewKeepsTheFocusStartsOnItsFirstControlAndGivesItBack) {
  Control("Open", {100, 1700});
  Control("Other", {400, 1700});
  GameObject& view = View("Dialog");
  Button& cancel = Control("Cancel", {300, 800}, {200, 100}, &view);
  Control("Confirm", {700, 800}, {200, 100}, &view);
  view.GetComponent<engine::ui::FocusScope>()->firstFocus = &cancel;

  // Puts the focus on a control outside the view, so there is a place to give it back to.
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "Open");
  view.SetActive(true);
  driver.Step();
  EXPECT_EQ(Focused(), "Cancel");
  EXPECT_EQ(focus().Scope(), &view);
  std::vector<std::string> seen;
  // The view has two controls, so three Tabs from Cancel go to Confirm, wrap to Cancel and reach
  // Confirm again, never leaving for Open or Other.
  for (int i = 0; i < 3; ++i) {
    Press(Key::Tab);
    seen.push_back(Focused());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Confirm", "Cancel", "Confirm"})) << "Tab stays inside the view";
  view.SetActive(false);
  driver.Step();
  EXPECT_EQ(Focused(), "Open") << "closing gives the focus back to where it was";
  EXPECT_EQ(focus().Scope(), nullptr);
}

TEST_F(KeyboardFocusTest, InAViewReturnPressesItsFirstControlEvenWithoutTheRing) {
  GameObject& view = View("Dialog");
  Button& cancel = Control("Cancel", {300, 800}, {200, 100}, &view);
  Control("Confirm", {700, 800}, {200, 100}, &view);
  view.GetComponent<engine::ui::FocusScope>()->firstFocus = &cancel;
  // Lands on empty canvas before the view opens, so no control is focused by it and the ring stays
  // hidden.
  driver.Click({300, 1500});  // a pointer player
  view.SetActive(true);
  driver.Step();
  EXPECT_FALSE(focus().RingShown());
  // On the plain screen a Return without the ring goes to the game; inside a view it presses the
  // focused control.
  Press(Key::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"Cancel"});
}

TEST_F(KeyboardFocusTest, AFocusedControlThatGoesHandsTheFocusToItsNearestNeighbour) {
  // From Gone at x 600, Far is 500 away and Near 200, so the nearer one is also the next in
  // reading order.
  Control("Far", {100, 500});
  Button& gone = Control("Gone", {600, 500});
  Control("Near", {800, 500});
  Press(Key::Tab);
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "Gone");
  // The control stays visible and in place; losing the ability to be pressed is enough to lose the
  // focus, which moves on in the step below.
  gone.interactable = false;
  driver.Step();
  EXPECT_EQ(Focused(), "Near");
}

TEST_F(KeyboardFocusTest, ASceneBuiltAnewStartsWithTheFocusNowhere) {
  runtime.RegisterScene("Again", [this](engine::Scene&) { Control("Fresh", {600, 500}); });
  // Sits at the same point as the new scene's Fresh, so a focus carried over by position would
  // show up in the check after loading.
  Control("Old", {600, 500});
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "Old");
  runtime.LoadScene("Again");
  driver.Step();
  EXPECT_EQ(Focused(), "") << "nothing of the new scene was chosen by the player";
  // With no focus to go on from, the first Tab takes the first control in order, as on a fresh
  // screen.
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "Fresh");
}

}  // namespace
