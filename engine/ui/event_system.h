#pragma once
// Sends queued pointer input to the scene: down, up, click and drag
// notifications (see pointer.h), each to the nearest handler of its kind at or
// above the topmost element hit. While a modal layer holds the input
// (modal_input.h) only elements inside it are hit, and a press begun outside
// it ends, cancelled, before anything else is sent.

#include <deque>

#include "engine/input/input.h"
#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace engine {
class Scene;
class Component;
}  // namespace engine

namespace engine::ui {

class EventSystem {
 public:
  // Movement, in canvas units, after which a press becomes a drag.
  float dragThreshold = 12;

  void Dispatch(Scene& scene, std::deque<PointerInput> events);

 private:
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
};

}  // namespace engine::ui
