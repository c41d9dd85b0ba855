/*
 * Turns queued key and pointer events into state that lasts between frames. ApplyKeys sends each
 * press either to the topmost live modal layer or to the held and pressed sets, while
 * TakePointerEvents updates the pointer and hands its batch to the caller. HoldModal and
 * ReleaseModal maintain the stack that decides where presses go.
 */
#include "engine/input.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/modal_input.h"

namespace engine {

namespace {
constexpr std::array<std::pair<Key, const char*>, 20> kNames{{
    {Key::Left, "Left"},     {Key::Right, "Right"},   {Key::Up, "Up"},         {Key::Down, "Down"},
    {Key::Escape, "Escape"}, {Key::Space, "Space"},   {Key::Return, "Return"}, {Key::Backspace, "Backspace"},
    {Key::F1, "F1"},         {Key::F11, "F11"},       {Key::M, "M"},           {Key::P, "P"},
    {Key::R, "R"},           {Key::T, "T"},           {Key::H, "H"},           {Key::PageUp, "PageUp"},
    {Key::PageDown, "PageDown"}, {Key::Digit1, "1"},  {Key::Digit2, "2"},      {Key::Digit3, "3"},
}};
}

std::string KeyName(Key key) {
  for (auto [k, name] : kNames)
    if (k == key) return name;
  return "Unknown";
}

Key KeyFromName(const std::string& name) {
  for (auto [k, n] : kNames)
    if (name == n) return k;
  return Key::Unknown;
}

std::deque<PointerInput> Input::TakePointerEvents() {
  auto events = std::exchange(pointerQueue_, {});
  // Only the state after the last event remains: a Down and Up in one batch leave pointerHeld_
  // false, so short taps show only in the returned events.
  for (const auto& e : events) {
    pointer_ = e.position;
    if (e.kind == PointerInput::Kind::Down) pointerHeld_ = true;
    if (e.kind == PointerInput::Kind::Up) pointerHeld_ = false;
  }
  return events;
}

ModalInput* Input::Modal() const {
  for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
    if (ModalInput* layer = it->Get()) return layer;
  return nullptr;
}

void Input::HoldModal(ModalInput& layer) {
  // Removing the layer first keeps it on the stack once and moves a layer held again to the top.
  ReleaseModal(layer);
  modals_.emplace_back(&layer);
}

void Input::ReleaseModal(const ModalInput& layer) {
  std::erase_if(modals_, [&](const Ref<ModalInput>& held) { return !held || held.Get() == &layer; });
}

void Input::ApplyKeys() {
  pressedThisFrame_.clear();
  auto events = std::exchange(keyQueue_, {});
  for (const auto& e : events) {
    // A layer raised by an earlier key of this frame takes the later ones.
    if (ModalInput* layer = Modal(); layer && e.down) {
      layer->KeyPressed.Raise(e.key);
      continue;
    }
    if (e.down) {
      held_.insert(e.key);
      pressedThisFrame_.insert(e.key);
      KeyPressed.Raise(e.key);
    } else {
      // Releases come here even under a modal layer, so a key held when the layer opened does not
      // stay held.
      held_.erase(e.key);
    }
  }
}

}  // namespace engine
