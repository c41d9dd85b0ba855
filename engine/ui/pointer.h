#pragma once
// Pointer notifications. A component receives one kind by deriving from its
// handler; the event system sends it to the nearest handler of that kind on the
// topmost element under the pointer or on one of its parents.
//
// One press: down goes to the element pressed; drags and the release go on to
// the handlers found at the press wherever the pointer travels, and every
// notification names both the element pressed and the one under the pointer
// now. A click is a release over the element pressed (its nearest click
// handler, to be exact) without a drag in between, unless the click handler
// asks for clicks after drags too.

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  Vec2 position;       // canvas units, origin bottom left
  Vec2 pressPosition;  // where the pointer went down
  Vec2 delta;          // movement since the previous notification
  // The topmost element that accepts hits where the pointer went down.
  Ref<GameObject> pressTarget;
  // The topmost element that accepts hits where the pointer is now; none
  // over empty canvas.
  Ref<GameObject> currentTarget;
  // The press has moved far enough to be a drag (see EventSystem::dragThreshold).
  bool dragging = false;
  // The press ends without the player letting go: a modal layer took the
  // input (see modal_input.h). Handlers put back what the press began.
  bool cancelled = false;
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
  // A swipe area that reads taps and swipes from the same release answers
  // true: a press that became a drag still clicks when released over it.
  virtual bool ClicksAfterDrag() const { return false; }
};
// The pointer came over the element (or a child of it) and left it again:
// sent as it moves, pressed or not, to the nearest handler of the topmost
// element under it. Exit comes before the next element's enter.
struct PointerHoverHandler {
  virtual ~PointerHoverHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};
struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine::ui
