#include "engine/ui/event_system.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/modal_input.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/keyboard_focus.h"

namespace engine::ui {

namespace {

template <class Handler>
Component* FindHandler(GameObject* object) {
  for (GameObject* o = object; o; o = o->Parent()) {
    // The remembered lookup tells an object without such a handler at no
    // cost; only one with a handler is searched for the first enabled one.
    if (!o->GetComponent<Handler>()) continue;
    for (const auto& c : o->Components())
      if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
  }
  return nullptr;
}

template <class Handler>
Handler* As(const Ref<Component>& ref) {
  Component* c = ref.Get();
  return c && c->IsActiveAndEnabled() ? dynamic_cast<Handler*>(c) : nullptr;
}

bool Inside(const GameObject* object, const GameObject* layer) {
  for (const GameObject* o = object; o; o = o->Parent())
    if (o == layer) return true;
  return false;
}

const GameObject* ModalLayer(const Input& input) {
  const ModalInput* modal = input.Modal();
  return modal ? &modal->gameObject() : nullptr;
}

}  // namespace

EventSystem& EventSystem::Current(Runtime& runtime) { return runtime.ClassWide<EventSystem>(); }

// The input is made first, so its hook (the keys) runs before this one.
EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime), input_(Input::Current(runtime)) {
  // Most frames bring no pointer events; taking an empty queue would still
  // make and free a new one (and so would handing it over by value).
  runtime.AddFrameHook(FramePhase::Input, [this] {
    if (queue_.empty()) Dispatch(runtime_.ActiveScene(), noEvents_);
    else Dispatch(runtime_.ActiveScene(), TakePointerEvents());
  });
  // Made after this hook was added, so its own hook follows it.
  focus_ = std::make_unique<KeyboardFocus>(runtime);
}

EventSystem::~EventSystem() = default;

std::deque<PointerInput> EventSystem::TakePointerEvents() {
  auto events = std::exchange(queue_, {});
  for (const auto& e : events) {
    pointer_ = e.position;
    if (e.kind == PointerInput::Kind::Down) pointerHeld_ = true;
    if (e.kind == PointerInput::Kind::Up) pointerHeld_ = false;
  }
  return events;
}

void EventSystem::Dispatch(Scene& scene, const std::deque<PointerInput>& events) {
  // A layer may come up between frames or while these events are sent (a
  // click that shows an ad): the press it cuts off ends first.
  auto followLayer = [&] {
    modalLayer_ = ModalLayer(input_);
    if (pressed_ && modalLayer_ && !Inside(pressTarget_.Get(), modalLayer_)) Cancel();
  };
  Forget();  // the frame ran code since the last events
  followLayer();
  for (const auto& e : events) {
    followLayer();
    Hover(scene, e.position);
    switch (e.kind) {
      case PointerInput::Kind::Down: Down(scene, e.position); break;
      case PointerInput::Kind::Move: Move(scene, e.position); break;
      case PointerInput::Kind::Up:
        Up(scene, e.position);
        Hover(scene, e.position);  // free again: whatever is under the pointer lights up
        break;
    }
  }
  modalLayer_ = nullptr;
}

GameObject* EventSystem::Hit(Scene& scene, Vec2 position) {
  if (!lastHit_.valid || !(lastHit_.position == position) || lastHit_.layer != modalLayer_)
    lastHit_ = {true, position, modalLayer_, HitTest(scene, position, modalLayer_)};
  return lastHit_.hit;
}

void EventSystem::Hover(Scene& scene, Vec2 position) {
  GameObject* under = Hit(scene, position);
  Component* now = FindHandler<PointerHoverHandler>(under);
  // While a press holds the pointer, only the control pressed lights up.
  if (pressed_ && now && now != pressHandler_.Get()) now = nullptr;
  if (now == hoverHandler_.Get()) return;
  Forget();
  PointerEventData data;
  data.position = position;
  data.pressPosition = pressPosition_;
  data.pressTarget = pressTarget_;
  data.currentTarget = under;
  data.dragging = dragging_;
  // A handler disabled since it was entered has already dropped its hover.
  if (auto* left = As<PointerHoverHandler>(hoverHandler_)) left->OnPointerExit(data);
  hoverHandler_ = now;
  if (auto* entered = As<PointerHoverHandler>(hoverHandler_)) entered->OnPointerEnter(data);
}

// Each call moves lastPosition_ on, so a second call at the same position gives a delta of zero.
PointerEventData EventSystem::Data(Vec2 position, GameObject* current) {
  PointerEventData data;
  data.position = position;
  data.pressPosition = pressPosition_;
  data.delta = position - lastPosition_;
  data.pressTarget = pressTarget_;
  data.currentTarget = current;
  data.dragging = dragging_;
  lastPosition_ = position;
  return data;
}

void EventSystem::Down(Scene& scene, Vec2 position) {
  if (pressed_) Up(scene, lastPosition_);  // a lost release: finish the old press first
  GameObject* target = Hit(scene, position);
  focus_->OnPointerDown(target);
  pressed_ = true;
  dragging_ = false;
  pressPosition_ = lastPosition_ = position;
  pressTarget_ = target;
  pressHandler_ = FindHandler<PointerDownHandler>(target);
  clickHandler_ = FindHandler<PointerClickHandler>(target);
  dragHandler_ = FindHandler<DragHandler>(target);
  // A press that nothing takes runs no code: the release in the same frame
  // hits what it hit.
  if (auto* h = As<PointerDownHandler>(pressHandler_)) {
    Forget();
    h->OnPointerDown(Data(position, target));
  }
}

void EventSystem::Move(Scene& scene, Vec2 position) {
  auto* drag = pressed_ ? As<DragHandler>(dragHandler_) : nullptr;
  if (!drag || (!dragging_ && (position - pressPosition_).Length() < dragThreshold)) {
    lastPosition_ = position;
    return;
  }
  // The move that makes the press a drag is its first drag step too.
  GameObject* current = Hit(scene, position);
  Forget();
  if (!dragging_) {
    dragging_ = true;
    const Vec2 previous = lastPosition_;
    drag->OnBeginDrag(Data(position, current));
    lastPosition_ = previous;
    drag = As<DragHandler>(dragHandler_);
    if (!drag) return;
  }
  drag->OnDrag(Data(position, current));
}

void EventSystem::Up(Scene& scene, Vec2 position) {
  if (!pressed_) return;
  pressed_ = false;
  GameObject* current = Hit(scene, position);
  const auto data = Data(position, current);
  // The release goes to the element that took the press, wherever it ends.
  if (auto* up = dynamic_cast<PointerUpHandler*>(FindHandler<PointerUpHandler>(pressTarget_.Get()))) {
    Forget();
    up->OnPointerUp(data);
  }
  if (auto* click = As<PointerClickHandler>(clickHandler_);
      click && (!dragging_ || click->ClicksAfterDrag()) && FindHandler<PointerClickHandler>(current) == clickHandler_.Get()) {
    Forget();
    click->OnPointerClick(data);
  }
  if (dragging_)
    if (auto* drag = As<DragHandler>(dragHandler_)) {
      Forget();
      drag->OnEndDrag(data);
    }
  EndPress();
}

void EventSystem::Cancel() {
  Forget();
  pressed_ = false;
  auto data = Data(lastPosition_, nullptr);
  data.cancelled = true;
  if (auto* up = dynamic_cast<PointerUpHandler*>(FindHandler<PointerUpHandler>(pressTarget_.Get())))
    up->OnPointerUp(data);
  if (dragging_)
    if (auto* drag = As<DragHandler>(dragHandler_)) drag->OnEndDrag(data);
  EndPress();
}

// hoverHandler_ is left alone, since hover outlives the press.
void EventSystem::EndPress() {
  dragging_ = false;
  pressTarget_.Reset();
  pressHandler_.Reset();
  clickHandler_.Reset();
  dragHandler_.Reset();
}

}  // namespace engine::ui
