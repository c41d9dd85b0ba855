#pragma once
// Pointer notifications. A component receives one kind by deriving from its
// handler; the event system sends it to the nearest handler of that kind on the
// topmost element under the pointer or on one of its parents.

#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  Vec2 position;       // canvas units, origin bottom left
  Vec2 pressPosition;  // where the pointer went down
  Vec2 delta;          // movement since the previous notification
  Ref<GameObject> target;  // the topmost element under the pointer
};

struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine::ui
