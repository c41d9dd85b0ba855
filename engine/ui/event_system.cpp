#include "engine/ui/event_system.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/draw_order.h"

namespace engine::ui {

namespace {

template <class Handler>
Component* FindHandler(GameObject* object) {
  for (GameObject* o = object; o; o = o->Parent())
    for (const auto& c : o->Components())
      if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
  return nullptr;
}

template <class Handler>
Handler* As(const Ref<Component>& ref) {
  Component* c = ref.Get();
  return c && c->IsActiveAndEnabled() ? dynamic_cast<Handler*>(c) : nullptr;
}

}  // namespace

void EventSystem::Dispatch(Scene& scene, std::deque<PointerInput> events) {
  for (const auto& e : events) {
    switch (e.kind) {
      case PointerInput::Kind::Down: Down(scene, e.position); break;
      case PointerInput::Kind::Move: Move(e.position); break;
      case PointerInput::Kind::Up: Up(scene, e.position); break;
    }
  }
}

PointerEventData EventSystem::Data(Vec2 position) {
  PointerEventData data{position, pressPosition_, position - lastPosition_, pressTarget_};
  lastPosition_ = position;
  return data;
}

void EventSystem::Down(Scene& scene, Vec2 position) {
  if (pressed_) Up(scene, lastPosition_);  // a lost release: finish the old press first
  GameObject* target = HitTest(scene, position);
  pressed_ = true;
  dragging_ = false;
  pressPosition_ = lastPosition_ = position;
  pressTarget_ = target;
  pressHandler_ = FindHandler<PointerDownHandler>(target);
  clickHandler_ = FindHandler<PointerClickHandler>(target);
  dragHandler_ = FindHandler<DragHandler>(target);
  if (auto* h = As<PointerDownHandler>(pressHandler_)) h->OnPointerDown(Data(position));
}

void EventSystem::Move(Vec2 position) {
  if (!pressed_) {
    lastPosition_ = position;
    return;
  }
  auto* drag = As<DragHandler>(dragHandler_);
  if (!dragging_ && drag && (position - pressPosition_).Length() >= dragThreshold) {
    dragging_ = true;
    drag->OnBeginDrag(Data(position));
    return;
  }
  if (dragging_ && drag) drag->OnDrag(Data(position));
  else lastPosition_ = position;
}

void EventSystem::Up(Scene& scene, Vec2 position) {
  if (!pressed_) return;
  pressed_ = false;
  const auto data = Data(position);
  // The release goes to the element that took the press, wherever it ends.
  if (auto* up = dynamic_cast<PointerUpHandler*>(FindHandler<PointerUpHandler>(pressTarget_.Get())))
    up->OnPointerUp(data);
  if (dragging_) {
    if (auto* drag = As<DragHandler>(dragHandler_)) drag->OnEndDrag(data);
  } else if (clickHandler_) {
    GameObject* releasedOn = HitTest(scene, position);
    if (FindHandler<PointerClickHandler>(releasedOn) == clickHandler_.Get())
      if (auto* click = As<PointerClickHandler>(clickHandler_)) click->OnPointerClick(data);
  }
  dragging_ = false;
  pressTarget_.Reset();
  pressHandler_.Reset();
  clickHandler_.Reset();
  dragHandler_.Reset();
}

}  // namespace engine::ui
