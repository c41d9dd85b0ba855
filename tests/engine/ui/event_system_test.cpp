// Pointer dispatch: the topmost element that accepts hits, bubbling to the
// nearest handler, clicks only without a drag (unless asked for), both the
// pressed element and the one under the pointer in every notification,
// buttons and toggles.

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
#include "engine/input/input.h"
#include "engine/input/modal_input.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Logs clicks and drags as "tag:event". It does not handle presses or releases, so those leave no
// trace in the log.
struct Recorder : engine::Component, engine::ui::PointerClickHandler, engine::ui::DragHandler {
  // Must be set before an event arrives, because the handlers use it unchecked; Record does so.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void OnPointerClick(const engine::ui::PointerEventData&) override { log->push_back(tag + ":click"); }
  void OnBeginDrag(const engine::ui::PointerEventData&) override { log->push_back(tag + ":begin"); }
  void OnDrag(const engine::ui::PointerEventData&) override { log->push_back(tag + ":drag"); }
  void OnEndDrag(const engine::ui::PointerEventData&) override { log->push_back(tag + ":end"); }
};

class EventSystemTest : public ::testing::Test {
 protected:
  // Makes a box whose centre counts from its parent's bottom-left corner, or the canvas' when
  // there is no parent. The image gives it a graphic that pointer hits can land on.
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
  // Bound once, when the fixture is built, so it names the scene that was active then.
  engine::Scene& scene = runtime.ActiveScene();
  engine::HeadlessDriver driver{runtime};
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, TheTopmostElementGetsTheClickAndBubblesToItsParentsHandler) {
  // Back spans 300 to 700 on both axes and Front 450 to 550, so (500, 500) lies over both while
  // (350, 350) lies over Back alone.
  auto& back = Box("Back", {500, 500}, {400, 400});
  Record(back, "back");
  auto& front = Box("Front", {500, 500}, {100, 100});
  Record(front, "front");
  auto& label = Box("Label", {0, 0}, {50, 50}, &front);  // a child without a handler of its own
  // Re-anchored to Front's middle, the label's zero offset puts it at (500, 500), on top of Front,
  // so the first click lands on it and has to climb to Front's handler.
  label.rect.SetAnchors({0.5f, 0.5f});
  driver.Click({500, 500});
  driver.Click({350, 350});
  // Front stays visible and keeps its recorder but no longer accepts hits. With the label switched
  // off too, the same point now falls through to Back.
  front.GetComponent<engine::ui::Image>()->raycastTarget = false;
  label.SetActive(false);
  driver.Click({500, 500});
  EXPECT_EQ(log, (std::vector<std::string>{"front:click", "back:click", "back:click"}));
}

TEST_F(EventSystemTest, ADragIsNotAClickAndReleasingElsewhereIsNeither) {
  auto& a = Box("A", {200, 200}, {200, 200});
  Record(a, "a");
  Box("B", {800, 200}, {200, 200});
  // Both ends lie inside A, which spans 100 to 300, so it is the distance dragged that rules out
  // the click, not where the pointer comes up.
  driver.Drag({200, 200}, {260, 200}, 0.1f);
  driver.Down({200, 200});
  driver.Up({800, 200});  // moved to B in one jump: no drag begun, no click on A
  // The first and last entries and the lack of clicks are checked, not the number of "a:drag"
  // entries, which may vary with how the drag is split into moves.
  EXPECT_EQ(log.front(), "a:begin");
  EXPECT_EQ(log.back(), "a:end");
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 0);
}

// Every notification of a handler, with the element pressed and the one
// under the pointer: "a:drag A>B".
struct Tracer : engine::Component,
                engine::ui::PointerDownHandler,
                engine::ui::PointerUpHandler,
                engine::ui::PointerClickHandler,
                engine::ui::DragHandler {
  // Shared by both tracers, so one list shows the order of notifications across handlers. It must
  // be set before the first event.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  // Returned by ClicksAfterDrag, so a case can switch the handler's answer between gestures.
  bool clicksAfterDrag = false;

  // An empty reference prints as "-", which is how a pointer over empty canvas appears in the
  // expected lists.
  static std::string NameOf(const engine::Ref<GameObject>& o) { return o ? o->Name() : "-"; }
  // The tag tells which handler was called and the names tell which elements the event carried.
  // They differ when an event bubbles: "a:down Label>Label" is A's handler told of a press on its
  // child.
  void Note(const char* what, const engine::ui::PointerEventData& d) {
    log->push_back(tag + ":" + what + " " + NameOf(d.pressTarget) + ">" + NameOf(d.currentTarget));
  }
  void OnPointerDown(const engine::ui::PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(const engine::ui::PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(const engine::ui::PointerEventData& d) override { Note("click", d); }
  bool ClicksAfterDrag() const override { return clicksAfterDrag; }
  void OnBeginDrag(const engine::ui::PointerEventData& d) override { Note("begin", d); }
  void OnDrag(const engine::ui::PointerEventData& d) override { Note("drag", d); }
  void OnEndDrag(const engine::ui::PointerEventData& d) override { Note("end", d); }
};

TEST_F(EventSystemTest, EveryNotificationNamesThePressedElementAndTheOneUnderThePointer) {
  // A and B side by side, each its own handler; "Label" is a child of A
  // without one, so its notifications bubble to A's; the rest is empty canvas.
  const Vec2 a{200, 200}, b{800, 200}, label{160, 160}, empty{500, 1200}, nearA{205, 203};
  // One pointer action, handed to the driver's Down, Move or Up according to kind.
  struct Step {
    char kind;  // d(own), m(ove), u(p)
    Vec2 at;
  };
  // A whole gesture and the exact log it must leave, in order.
  struct Case {
    const char* what;
    bool clicksAfterDrag;
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  // The first move past the threshold logs both a begin and a drag, later moves a drag each. On
  // release the order is up, then click if there is one, then end. In the drag to B and back with
  // clicks allowed, that gives down, begin, drag, drag, up, click, end.
  const std::vector<Case> cases{
      {"a tap", false, {{'d', a}, {'u', a}}, {"a:down A>A", "a:up A>A", "a:click A>A"}},
      {"a tap on a child bubbles, naming the child", false, {{'d', label}, {'u', label}},
       {"a:down Label>Label", "a:up Label>Label", "a:click Label>Label"}},
      {"a wobble below the drag threshold is still a tap", false, {{'d', a}, {'m', nearA}, {'u', nearA}},
       {"a:down A>A", "a:up A>A", "a:click A>A"}},
      {"released over another element: no click", false, {{'d', a}, {'u', b}}, {"a:down A>A", "a:up A>B"}},
      {"released over empty canvas", false, {{'d', a}, {'u', empty}}, {"a:down A>A", "a:up A>-"}},
      {"a drag across elements and back, released over the pressed one", false,
       {{'d', a}, {'m', b}, {'m', empty}, {'m', a}, {'u', a}},
       {"a:down A>A", "a:begin A>B", "a:drag A>B", "a:drag A>-", "a:drag A>A", "a:up A>A", "a:end A>A"}},
      {"the same for a handler that clicks after drags", true, {{'d', a}, {'m', b}, {'m', a}, {'u', a}},
       {"a:down A>A", "a:begin A>B", "a:drag A>B", "a:drag A>A", "a:up A>A", "a:click A>A", "a:end A>A"}},
      {"a drag released over another element never clicks", true, {{'d', a}, {'m', b}, {'u', b}},
       {"a:down A>A", "a:begin A>B", "a:drag A>B", "a:up A>B", "a:end A>B"}},
      {"a press on empty canvas reaches nobody", true, {{'d', empty}, {'m', a}, {'u', a}}, {}},
  };
  auto& objectA = Box("A", a, {200, 200});
  auto& tracerA = objectA.AddComponent<Tracer>();
  // Centred at (160, 160) on the canvas, since A's corner is at (100, 100). It spans 130 to 190,
  // so the point used for A itself, (200, 200), misses it.
  Box("Label", {60, 60}, {60, 60}, &objectA);
  auto& tracerB = Box("B", b, {200, 200}).AddComponent<Tracer>();
  tracerA.log = tracerB.log = &log;
  tracerA.tag = "a";
  tracerB.tag = "b";
  // The cases share the same two objects and the same pointer. Each one ends with a release, so no
  // press carries over into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a case would also see the entries of those before it.
    log.clear();
    tracerA.clicksAfterDrag = tracerB.clicksAfterDrag = c.clicksAfterDrag;
    for (const Step& step : c.steps) {
      if (step.kind == 'd') driver.Down(step.at);
      if (step.kind == 'm') driver.Move(step.at);
      if (step.kind == 'u') driver.Up(step.at);
    }
    EXPECT_EQ(log, c.expected);
  }
}

// However the services came to be made, a frame's keys are applied before its
// pointer is sent: a key that brings up a modal layer takes that frame's tap.
TEST_F(EventSystemTest, AFramesKeysGoBeforeItsPointerEvenWhenThePointerCameFirst) {
  auto& button = Box("Button", {300, 300}, {200, 100}).AddComponent<engine::ui::Button>();
  int clicks = 0;
  button.Clicked.Subscribe([&] { ++clicks; });
  // Asked for before the input service on purpose: the order in which the two are first requested
  // must not decide which of them is handled first in a frame.
  auto& pointer = engine::ui::EventSystem::Current(runtime);
  auto& input = engine::Input::Current(runtime);
  // The modal layer is created from inside the key's notification, so it exists before the tap
  // only if the key is applied first.
  auto layerUp = input.KeyPressed.Subscribe([&](engine::Key) {
    scene.CreateObject("Layer").AddComponent<engine::ModalInput>();
  });
  // The key, the press and the release are all queued before a single step, so they belong to the
  // same frame.
  input.QueueKey(engine::Key::Escape, true);
  pointer.QueuePointer({engine::ui::PointerInput::Kind::Down, {300, 300}});
  pointer.QueuePointer({engine::ui::PointerInput::Kind::Up, {300, 300}});
  driver.Step();
  // The button lies under the tap and would have counted it had the layer not come up in time.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(pointer.PointerPosition(), Vec2(300, 300)) << "the pointer still moved there";
}

TEST_F(EventSystemTest, ButtonsAndTogglesReactToClicksWhileInteractable) {
  auto& b = Box("Button", {300, 300}, {200, 100});
  auto& button = b.AddComponent<engine::ui::Button>();
  int clicks = 0;
  button.Clicked.Subscribe([&] { ++clicks; });
  driver.Click({300, 300});
  // The second click is the same as the first, so a count of one shows that this flag stopped it.
  button.interactable = false;
  driver.Click({300, 300});
  EXPECT_EQ(clicks, 1);

  auto& t = Box("Toggle", {700, 300}, {100, 100});
  auto& check = scene.CreateObject("Check", &t);
  auto& toggle = t.AddComponent<engine::ui::Toggle>();
  toggle.graphic = engine::Ref<GameObject>(check);
  // Starts the toggle off without a report, so the two clicks below read on, then off.
  toggle.SetIsOnWithoutNotify(false);
  std::vector<bool> changes;
  toggle.ValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
  driver.Click({700, 300});
  driver.Click({700, 300});
  toggle.SetIsOn(false);  // already off: no change reported
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // The check mark is the toggle's graphic and follows its value: off at the end, so inactive.
  EXPECT_FALSE(check.ActiveSelf());
}

TEST_F(EventSystemTest, ControlsAreHoveredWhileThePointerIsOverThemAndPressedUntilItComesUp) {
  using State = engine::ui::Selectable::State;
  auto& a = Box("A", {200, 200}, {100, 100}).AddComponent<engine::ui::Button>();
  auto& b = Box("B", {600, 200}, {100, 100}).AddComponent<engine::ui::Toggle>();
  Box("Icon", {0, 0}, {40, 40}, &a.gameObject()).rect.SetAnchors({0.5f, 0.5f});  // hits go up to the button
  // One pointer action and the states both controls must show right after it.
  struct Step {
    const char* what;
    char kind;  // 'm' move, 'd' down, 'u' up
    Vec2 at;
    State a, b;
  };
  // The steps build on each other, as each starts from the pointer and press the last one left.
  // While A is held, B stays Normal even under the pointer; once the pointer comes up there, B
  // turns Hovered.
  const Step steps[] = {
      {"over A's icon", 'm', {200, 200}, State::Hovered, State::Normal},
      {"over B", 'm', {600, 200}, State::Normal, State::Hovered},
      {"over nothing", 'm', {400, 600}, State::Normal, State::Normal},
      {"pressed on A", 'd', {200, 200}, State::Pressed, State::Normal},
      {"dragged over B, A stays pressed", 'm', {600, 200}, State::Pressed, State::Normal},
      {"released on B", 'u', {600, 200}, State::Normal, State::Hovered},
      {"pressed on B", 'd', {600, 200}, State::Normal, State::Pressed},
      {"released on nothing", 'u', {900, 900}, State::Normal, State::Normal},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.kind == 'm') driver.Move(s.at);
    if (s.kind == 'd') driver.Down(s.at);
    if (s.kind == 'u') driver.Up(s.at);
    EXPECT_EQ(a.CurrentState(), s.a);
    EXPECT_EQ(b.CurrentState(), s.b);
  }
  // B was pressed and let go over empty canvas, and earlier a press begun on A was let go over B.
  // Neither may switch the toggle.
  EXPECT_FALSE(b.IsOn()) << "a release elsewhere is no click";
  EXPECT_EQ(a.rectTransform().localScale, (Vec2{1, 1})) << "the press shrink is undone";
}

TEST_F(EventSystemTest, AControlThatGoesAwayOrStopsTakingInputDropsItsState) {
  using State = engine::ui::Selectable::State;
  auto& button = Box("Button", {200, 200}, {100, 100}).AddComponent<engine::ui::Button>();
  driver.Move({200, 200});
  driver.Down({200, 200});
  ASSERT_EQ(button.CurrentState(), State::Pressed);
  // No step follows, so the state has to change with the flag itself rather than at the next
  // frame.
  button.interactable = false;
  EXPECT_EQ(button.CurrentState(), State::Normal) << "an idle control shows no state";
  // Made interactable again first, so that the checks below test the effect of hiding the object
  // and not of this flag.
  button.interactable = true;
  button.gameObject().SetActive(false);
  EXPECT_FALSE(button.Pressed());
  EXPECT_FALSE(button.Hovered());
  EXPECT_EQ(button.rectTransform().localScale, (Vec2{1, 1}));
  // The release arrives while the button is inactive and must not leave it stuck as pressed.
  driver.Up({200, 200});
  // Coming back under a resting pointer does not hover the control; that takes the move below,
  // which stays inside its span of 150 to 250.
  button.gameObject().SetActive(true);
  EXPECT_EQ(button.CurrentState(), State::Normal);
  driver.Move({210, 200});
  EXPECT_EQ(button.CurrentState(), State::Hovered) << "hovered again once the pointer moves over it";
}

TEST(Selectable, AStateDarkensALightFaceAndLightensADarkOneMoreWhenPressed) {
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  auto& o = runtime.ActiveScene().CreateObject("Control");
  o.rect.SetAnchors({0, 0});
  o.rect.anchoredPosition = {100, 100};
  o.rect.sizeDelta = {100, 100};
  o.AddComponent<engine::ui::Image>();
  auto& control = o.AddComponent<engine::ui::Button>();
  const engine::Rgba light = engine::Rgba::Hex(0xF0E0C0), dark = engine::Rgba::Hex(0x202840);
  // A rough brightness that leaves alpha out. The light colour adds up to about 2.57 of 3 and the
  // dark one to about 0.53, so the two sit well on either side of the middle.
  auto sum = [](engine::Rgba c) { return c.r + c.g + c.b; };
  EXPECT_EQ(control.StateColor(light), light) << "at rest the face is its own colour";
  driver.Move({100, 100});
  // The shade depends on the control's current state and on the colour passed in, so one control
  // serves for both colours. Both must be read before the press changes the state.
  const engine::Rgba lightHover = control.StateColor(light), darkHover = control.StateColor(dark);
  driver.Down({100, 100});
  const engine::Rgba lightPressed = control.StateColor(light), darkPressed = control.StateColor(dark);
  EXPECT_LT(sum(lightHover), sum(light));
  EXPECT_LT(sum(lightPressed), sum(lightHover));
  EXPECT_GT(sum(darkHover), sum(dark));
  EXPECT_GT(sum(darkPressed), sum(darkHover));
  // The shading leaves opacity alone.
  EXPECT_EQ(lightPressed.a, light.a);
}

TEST_F(EventSystemTest, AHandlerDestroyedBetweenPressAndReleaseIsNotCalled) {
  auto& a = Box("A", {200, 200}, {200, 200});
  Record(a, "a");
  driver.Down({200, 200});
  // The press is still held when its target goes. The step lets a frame pass before the release
  // comes to a target that no longer exists.
  scene.Destroy(a);
  driver.Step();
  driver.Up({200, 200});
  // The log belongs to the fixture and outlives the recorder, so it can still be read here.
  EXPECT_TRUE(log.empty());
}

}  // namespace
