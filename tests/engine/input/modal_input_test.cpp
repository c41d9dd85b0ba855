// A modal layer takes every key and pointer event while it is up, and gives
// them back when it goes; what the player was pressing when it came up ends
// without a click.

#include "engine/input/input.h"
#include "engine/input/modal_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace {

using engine::GameObject;
using engine::Key;
using engine::Vec2;

// Remembers how the presses it took ended.
struct PressEnds : engine::Component, engine::ui::PointerUpHandler {
  std::vector<bool> cancelled;
  void OnPointerUp(const engine::ui::PointerEventData& d) override { cancelled.push_back(d.cancelled); }
};

class ModalInputTest : public ::testing::Test {
 protected:
  ModalInputTest() {
    // The screen: a button over most of the canvas, and someone who listens to keys.
    auto& under = Box("Under", {540, 960}, {1000, 1800});
    button = &under.AddComponent<engine::ui::Button>();
    button->Clicked.Subscribe([this] { log.push_back("under:click"); });
    ends = &Box("Handle", handle, {200, 100}).AddComponent<PressEnds>();
    keys = input().KeyPressed.Subscribe([this](Key key) { log.push_back("screen:" + engine::KeyName(key)); });
    driver.Step();
  }
  engine::Input& input() { return engine::Input::Current(runtime); }
  GameObject& Box(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    auto& o = runtime.ActiveScene().CreateObject(name, parent);
    o.rect.SetAnchors({0, 0});
    o.rect.sizeDelta = size;
    o.rect.anchoredPosition = centre;
    o.AddComponent<engine::ui::Image>();
    return o;
  }
  // A layer drawn in the lower half only, with a button of its own, so a tap
  // in the upper half lands on no graphic of the layer.
  engine::ModalInput& Layer(const std::string& name) {
    auto& scene = runtime.ActiveScene();
    auto& root = scene.CreateObject(name);
    root.rect.Stretch();
    auto& card = Box(name + "Card", {540, 400}, {600, 400}, &root);
    auto& close = card.AddComponent<engine::ui::Button>();
    close.Clicked.Subscribe([this, name] { log.push_back(name + ":click"); });
    auto& layer = root.AddComponent<engine::ModalInput>();
    layer.KeyPressed.Subscribe(root, [this, name](Key key) { log.push_back(name + ":" + engine::KeyName(key)); });
    return layer;
  }
  void Press(Key key) {
    input().QueueKey(key, true);
    driver.Step();
    input().QueueKey(key, false);
    driver.Step();
  }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  engine::ui::Button* button = nullptr;
  PressEnds* ends = nullptr;
  engine::ScopedConnection keys;
  std::vector<std::string> log;
  const Vec2 upper{540, 1500}, card{540, 400}, handle{540, 1750};
};

TEST_F(ModalInputTest, WhileALayerIsUpItTakesEveryKeyAndTapAndThenGivesThemBack) {
  auto& layer = Layer("Ad");
  Press(Key::Escape);
  driver.Click(upper);  // nothing of the layer there: still not the screen's
  driver.Click(card);
  input().QueueKey(Key::Left, true);
  driver.Step();
  EXPECT_FALSE(input().GetKeyDown(Key::Left));
  EXPECT_FALSE(input().GetKey(Key::Left)) << "polling reads no key under a layer";
  EXPECT_EQ(log, (std::vector<std::string>{"Ad:Escape", "Ad:click", "Ad:Left"}));

  log.clear();
  runtime.ActiveScene().Destroy(layer.gameObject());
  driver.Step();
  Press(Key::Escape);
  driver.Click(upper);
  driver.Click(card);
  EXPECT_EQ(log, (std::vector<std::string>{"screen:Escape", "under:click", "under:click"}));
}

TEST_F(ModalInputTest, LayersStackAndADisabledLayerLetsGo) {
  auto& first = Layer("First");
  auto& second = Layer("Second");
  Press(Key::Escape);
  second.SetEnabled(false);
  Press(Key::Escape);
  first.gameObject().SetActive(false);
  Press(Key::Escape);
  second.SetEnabled(true);
  Press(Key::Escape);
  EXPECT_EQ(log, (std::vector<std::string>{"Second:Escape", "First:Escape", "screen:Escape", "Second:Escape"}));
}

TEST_F(ModalInputTest, APressHeldWhenALayerComesUpEndsCancelledWithoutAClick) {
  driver.Down(upper);
  EXPECT_TRUE(button->Pressed());
  auto& layer = Layer("Ad");
  driver.Step();
  EXPECT_FALSE(button->Pressed()) << "the button looks released at once";
  driver.Up(upper);  // the player lets go only now
  EXPECT_TRUE(log.empty());

  layer.SetEnabled(false);
  driver.Down(handle);
  layer.SetEnabled(true);
  driver.Step();
  driver.Up(handle);
  EXPECT_EQ(ends->cancelled, (std::vector<bool>{true})) << "told once, as cancelled";
  layer.SetEnabled(false);
  driver.Click(handle);
  EXPECT_EQ(ends->cancelled, (std::vector<bool>{true, false}));
}

// The layer may come up in the middle of a frame's input: a tap that opens
// it is the last one the screen hears.
TEST_F(ModalInputTest, ALayerOpenedByATapTakesTheRestOfTheSameFramesInput) {
  button->Clicked.Subscribe([this] { Layer("Ad"); });
  engine::ui::EventSystem::Current(runtime).QueuePointer({engine::ui::PointerInput::Kind::Down, upper});
  engine::ui::EventSystem::Current(runtime).QueuePointer({engine::ui::PointerInput::Kind::Up, upper});
  engine::ui::EventSystem::Current(runtime).QueuePointer({engine::ui::PointerInput::Kind::Down, upper});
  engine::ui::EventSystem::Current(runtime).QueuePointer({engine::ui::PointerInput::Kind::Up, upper});
  driver.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"under:click"}));
}

}  // namespace
