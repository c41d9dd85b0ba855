#include "engine/ui/keyboard_focus.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_order.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/pointer.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

namespace {

Selectable* Nearest(const std::vector<Selectable*>& controls, Vec2 point) {
  Selectable* best = nullptr;
  float bestDistance = 0;
  for (Selectable* control : controls) {
    const float distance = (FocusCentre(*control) - point).Length();
    if (!best || distance < bestDistance) {
      best = control;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

KeyboardFocus& KeyboardFocus::Current(Runtime& runtime) { return EventSystem::Current(runtime).Focus(); }

KeyboardFocus::KeyboardFocus(Runtime& runtime) : runtime_(runtime) {
  Input::Current(runtime).SetKeyFilter([this](Key key, bool down) { return OnKey(key, down); });
  // After the pointer's hook: what the frame's input opened or closed is
  // settled before the components' frames, and the ring drawn where it belongs.
  runtime.AddFrameHook(FramePhase::Input, [this] { PlaceRing(); });
}

FocusScope* KeyboardFocus::Innermost() const {
  for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
    if (FocusScope* scope = it->scope.Get(); scope && scope->IsActiveAndEnabled()) return scope;
  return nullptr;
}

const GameObject* KeyboardFocus::Scope() const {
  const FocusScope* scope = Innermost();
  return scope ? &scope->gameObject() : nullptr;
}

Selectable* KeyboardFocus::Focused() {
  Settle();
  return focused_.Get();
}

bool KeyboardFocus::RingShown() { return keyboardLast_ && Focused() != nullptr; }

void KeyboardFocus::Settle() {
  const GameObject* within = Scope();
  if (Selectable* now = focused_.Get(); now && Focusable(*now, within)) {
    SetFocus(now);  // and where it is now, for when it goes
    return;
  }
  // A control of a scene that was replaced has no neighbour in the new one.
  if (!lastRoot_) lastCentre_.reset();
  if (!takeFirst_ && !lastCentre_) {
    focused_.Reset();
    return;
  }
  const std::vector<Selectable*> order = FocusOrder(runtime_.ActiveScene(), within);
  Selectable* next = nullptr;
  if (takeFirst_) {
    // A view without a first control of its own: the ring starts on its
    // first one; without the ring, Return waits until the player moves.
    if (keyboardLast_ && !order.empty()) next = order.front();
  } else {
    next = Nearest(order, *lastCentre_);
  }
  SetFocus(next);
}

void KeyboardFocus::SetFocus(Selectable* control) {
  focused_ = control;
  takeFirst_ = false;
  lastCentre_.reset();
  lastRoot_.Reset();
  if (!control) return;
  lastCentre_ = FocusCentre(*control);
  GameObject* root = &control->gameObject();
  while (root->Parent()) root = root->Parent();
  lastRoot_ = root;
}

void KeyboardFocus::Step(int direction) {
  EndKeyPress(false);
  Settle();
  const std::vector<Selectable*> order = FocusOrder(runtime_.ActiveScene(), Scope());
  if (!order.empty()) {
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    const auto at = std::find(order.begin(), order.end(), focused_.Get()) - order.begin();
    // From nowhere, Tab starts at the first control and Shift+Tab at the last.
    const std::ptrdiff_t next = at == count ? (direction > 0 ? 0 : count - 1) : ((at + direction) % count + count) % count;
    SetFocus(order[static_cast<std::size_t>(next)]);
  }
  PlaceRing();
}

bool KeyboardFocus::OnKey(Key key, bool down) {
  if (!down) {
    if (pressKey_ != key) return false;
    EndKeyPress(true);
    return true;
  }
  const bool keyboardBefore = std::exchange(keyboardLast_, true);
  switch (key) {
    case Key::Tab: Step(1); return true;
    case Key::BackTab: Step(-1); return true;
    case Key::Return:
    case Key::Space:
      if (Selectable* control = Focused(); control && (keyboardBefore || Scope())) {
        EndKeyPress(false);
        pressed_ = control;
        pressKey_ = key;
        control->SetKeyPressed(true);
        PlaceRing();
        return true;
      }
      break;
    default: break;
  }
  // On the screen the other keys play the game: the focus makes way.
  if (!Scope()) SetFocus(nullptr);
  PlaceRing();
  return false;
}

void KeyboardFocus::EndKeyPress(bool click) {
  Selectable* control = pressed_.Get();
  pressed_.Reset();
  pressKey_ = Key::Unknown;
  if (!control) return;
  control->SetKeyPressed(false);
  // A key let go over a control that lost the focus meanwhile (its view
  // closed, it was disabled) clicks nothing, as a pointer let go elsewhere.
  if (click && control == Focused())
    if (auto* clicked = dynamic_cast<PointerClickHandler*>(control)) clicked->OnPointerClick({});
  PlaceRing();
}

void KeyboardFocus::OnPointerDown(GameObject* target) {
  keyboardLast_ = false;
  const GameObject* within = Scope();
  for (GameObject* o = target; o; o = o->Parent()) {
    auto* control = o->GetComponent<Selectable>();
    if (control && Focusable(*control, within)) {
      SetFocus(control);
      break;
    }
  }
  PlaceRing();
}

void KeyboardFocus::Enter(FocusScope& scope) {
  std::erase_if(scopes_, [&](const OpenScope& open) { return !open.scope || open.scope.Get() == &scope; });
  scopes_.push_back({Ref<FocusScope>(&scope), focused_});
  focused_ = scope.firstFocus;
  takeFirst_ = true;
  lastCentre_.reset();
}

void KeyboardFocus::Leave(const FocusScope& scope) {
  std::erase_if(scopes_, [](const OpenScope& open) { return !open.scope; });
  const auto it = std::find_if(scopes_.begin(), scopes_.end(), [&](const OpenScope& open) { return open.scope.Get() == &scope; });
  if (it == scopes_.end()) return;
  const bool innermost = it + 1 == scopes_.end();
  Selectable* back = it->returnTo.Get();
  scopes_.erase(it);
  if (!innermost) return;
  // Back to the control the view was opened from; when that one cannot take
  // it any more, to the control nearest to it.
  SetFocus(back);
}

void KeyboardFocus::PlaceRing() {
  Selectable* on = keyboardLast_ && ringTemplate ? Focused() : nullptr;
  if (on == ringOn_.Get() && (!on || ring_.Get())) return;
  Scene& scene = runtime_.ActiveScene();
  if (GameObject* old = ring_.Get()) scene.Destroy(*old);
  ring_.Reset();
  ringOn_ = on;
  if (on) ring_ = &scene.Instantiate(*ringTemplate, &on->gameObject());
}

}  // namespace engine::ui
