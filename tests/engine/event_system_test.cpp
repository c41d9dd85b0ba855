// Pointer dispatch: the topmost element that accepts hits, bubbling to the
// nearest handler, clicks only without a drag, buttons and toggles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/headless_driver.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Sends clicks, drags and separate presses and releases through a headless driver and checks which
// handlers they reach. The fixture places boxes on the canvas and attaches Recorders, which append
// "tag:event" to one shared log. Each Recorder needs its log pointer set before the first pointer
// event, since the callbacks use it unchecked. The order of the log then tells who was called and
// when.
struct Recorder : engine::Component, engine::ui::PointerClickHandler, engine::ui::DragHandler {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void OnPointerClick(const engine::ui::PointerEventData&) override { log->push_back(tag + ":click"); }
  void OnBeginDrag(const engine::ui::PointerEventData&) override { log->push_back(tag + ":begin"); }
  void OnDrag(const engine::ui::PointerEventData&) override { log->push_back(tag + ":drag"); }
  void OnEndDrag(const engine::ui::PointerEventData&) override { log->push_back(tag + ":end"); }
};

class EventSystemTest : public ::testing::Test {
 protected:
  // Anchoring to the bottom-left makes the centre a plain canvas position for a box without a
  // parent; with one, it counts from the parent's bottom-left corner. The Image is what lets the
  // pointer hit the box.
  GameObject& Box(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    auto& o = scene.CreateObject(name, parent);
    o.rect.SetAnchors({0, 0});
    o.rect.sizeDelta = size;
    o.rect.anchoredPosition = centre;
    o.AddComponent<engine::ui::Image>();
    return o;
  }
  Recorder& Record(GameObject& o, const std::string& tag) {
    auto& r = o.AddComponent<Recorder>();
    r.log = &log;
    r.tag = tag;
    return r;
  }
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::Scene& scene = runtime.ActiveScene();
  engine::HeadlessDriver driver{runtime};
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, TheTopmostElementGetsTheClickAndBubblesToItsParentsHandler) {
  auto& back = Box("Back", {500, 500}, {400, 400});
  Record(back, "back");
  auto& front = Box("Front", {500, 500}, {100, 100});
  Record(front, "front");
  auto& label = Box("Label", {0, 0}, {50, 50}, &front);  // a child without a handler of its own
  // Moves the label from Front's corner to its middle, so it lies under the first click.
  label.rect.SetAnchors({0.5f, 0.5f});
  driver.Click({500, 500});
  // Back covers 300 to 700 each way and Front only 450 to 550, so this point hits Back alone.
  driver.Click({350, 350});
  // With its image refusing hits and its label hidden, Front is passed over although its handler
  // is still there.
  front.GetComponent<engine::ui::Image>()->raycastTarget = false;
  label.SetActive(false);
  driver.Click({500, 500});
  EXPECT_EQ(log, (std::vector<std::string>{"front:click", "back:click", "back:click"}));
}

TEST_F(EventSystemTest, ADragIsNotAClickAndReleasingElsewhereIsNeither) {
  auto& a = Box("A", {200, 200}, {200, 200});
  Record(a, "a");
  Box("B", {800, 200}, {200, 200});
  // Begins and ends inside A, which spans 100 to 300, so only the drag itself can rule out the
  // click.
  driver.Drag({200, 200}, {260, 200}, 0.1f);
  driver.Down({200, 200});
  driver.Up({800, 200});  // moved to B in one jump: no drag begun, no click on A
  EXPECT_EQ(log.front(), "a:begin");
  EXPECT_EQ(log.back(), "a:end");
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 0);
}

TEST_F(EventSystemTest, ButtonsAndTogglesReactToClicksWhileInteractable) {
  auto& b = Box("Button", {300, 300}, {200, 100});
  auto& button = b.AddComponent<engine::ui::Button>();
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  driver.Click({300, 300});
  button.interactable = false;
  driver.Click({300, 300});
  EXPECT_EQ(clicks, 1);

  auto& t = Box("Toggle", {700, 300}, {100, 100});
  auto& check = scene.CreateObject("Check", &t);
  auto& toggle = t.AddComponent<engine::ui::Toggle>();
  toggle.graphic = engine::Ref<GameObject>(check);
  // Sets a known starting state, so the first click must report true and the second false.
  toggle.SetIsOnWithoutNotify(false);
  std::vector<bool> changes;
  toggle.onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
  driver.Click({700, 300});
  driver.Click({700, 300});
  toggle.SetIsOn(false);  // already off: no change reported
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_FALSE(check.ActiveSelf());
}

TEST_F(EventSystemTest, AHandlerDestroyedBetweenPressAndReleaseIsNotCalled) {
  auto& a = Box("A", {200, 200}, {200, 200});
  Record(a, "a");
  driver.Down({200, 200});
  scene.Destroy(a);
  // Carries out the destruction while the press is still held, so the release finds its pressed
  // object gone.
  driver.Step();
  driver.Up({200, 200});
  EXPECT_TRUE(log.empty());
}

}  // namespace
