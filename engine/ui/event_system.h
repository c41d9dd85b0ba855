#pragma once
// The pointer as the platform hands it over, queued between frames and sent
// to the active scene in the frame's input phase, after the keys: down, up,
// click and drag notifications (see pointer.h), each to the nearest handler of
// its kind at or above the topmost element hit. While a modal layer holds the
// input (modal_input.h) only elements inside it are hit, and a press begun
// outside it ends, cancelled, before anything else is sent. One per runtime.

#include <deque>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace engine {
class Component;
class Input;
class Runtime;
class Scene;
}  // namespace engine

namespace engine::ui {

class KeyboardFocus;

struct PointerInput {
  enum class Kind { Down, Up, Move };
  Kind kind = Kind::Move;
  // Canvas units, origin at the bottom left, y up.
  Vec2 position;
};

class EventSystem {
 public:
  // The runtime's event system, made on first use.
  static EventSystem& Current(Runtime& runtime);
  // Made by the runtime (Current), where it adds its frame hook after the input's.
  explicit EventSystem(Runtime& runtime);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Movement, in canvas units, after which a press becomes a drag.
  float dragThreshold = 12;

  void QueuePointer(PointerInput event) { queue_.push_back(event); }
  // Where the pointer was last, as of the last input phase, and whether it was down.
  Vec2 PointerPosition() const { return pointer_; }
  bool PointerHeld() const { return pointerHeld_; }
  // Hands out the queued events as the input phase takes them (the pointer's
  // position and state follow them), without sending them.
  std::deque<PointerInput> TakePointerEvents();
  // The keyboard's focus, which a press of the pointer moves (keyboard_focus.h).
  KeyboardFocus& Focus() { return *focus_; }

 private:
  void Dispatch(Scene& scene, const std::deque<PointerInput>& events);
  // Tells the hover handlers the pointer left and came over.
  void Hover(Scene& scene, Vec2 position);
  void Down(Scene& scene, Vec2 position);
  void Move(Scene& scene, Vec2 position);
  void Up(Scene& scene, Vec2 position);
  // Ends the press without a click, as if released where it last was.
  void Cancel();
  void EndPress();
  // The topmost element hit, inside the modal layer while one is up.
  GameObject* Hit(Scene& scene, Vec2 position);
  // A handler is about to run: it may change the scene, so no earlier hit
  // test holds any more.
  void Forget() { lastHit_.valid = false; }
  PointerEventData Data(Vec2 position, GameObject* current);

  // The last hit test. A hit test walks the whole scene and an event asks
  // for one up to three times (hover, press or release, hover again); while
  // no handler has run since, the scene is as it was, and the same point
  // hits the same element.
  struct LastHit {
    bool valid = false;
    Vec2 position;
    const GameObject* layer = nullptr;
    GameObject* hit = nullptr;
  };

  Runtime& runtime_;
  Input& input_;
  std::deque<PointerInput> queue_;
  const std::deque<PointerInput> noEvents_;  // what a frame without pointer events sends
  Vec2 pointer_;
  bool pointerHeld_ = false;
  const GameObject* modalLayer_ = nullptr;  // as of the event being sent
  LastHit lastHit_;
  Ref<Component> pressHandler_;
  Ref<Component> clickHandler_;
  Ref<Component> dragHandler_;
  Ref<Component> hoverHandler_;
  Ref<GameObject> pressTarget_;
  Vec2 pressPosition_;
  Vec2 lastPosition_;
  bool pressed_ = false;
  bool dragging_ = false;
  std::unique_ptr<KeyboardFocus> focus_;
};

}  // namespace engine::ui
