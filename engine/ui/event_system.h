#pragma once
// Sends queued pointer input to the scene: down, up, click (up on the element
// that took the down, without a drag in between) and drag notifications, each
// to the nearest handler of its kind at or above the topmost element hit.

#include <deque>

#include "engine/input.h"
#include "engine/object.h"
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
  void Down(Scene& scene, Vec2 position);
  void Move(Vec2 position);
  void Up(Scene& scene, Vec2 position);
  PointerEventData Data(Vec2 position);

  Ref<Component> pressHandler_;
  Ref<Component> clickHandler_;
  Ref<Component> dragHandler_;
  Ref<GameObject> pressTarget_;
  Vec2 pressPosition_;
  Vec2 lastPosition_;
  bool pressed_ = false;
  bool dragging_ = false;
};

}  // namespace engine::ui
