#include "engine/input.h"

#include <array>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<Key, const char*>, 12> kNames{{
    {Key::Left, "Left"},     {Key::Right, "Right"},   {Key::Up, "Up"},     {Key::Down, "Down"},
    {Key::Escape, "Escape"}, {Key::Space, "Space"},   {Key::Return, "Return"}, {Key::Backspace, "Backspace"},
    {Key::F11, "F11"},       {Key::M, "M"},           {Key::P, "P"},       {Key::R, "R"},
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
  for (const auto& e : events) {
    pointer_ = e.position;
    if (e.kind == PointerInput::Kind::Down) pointerHeld_ = true;
    if (e.kind == PointerInput::Kind::Up) pointerHeld_ = false;
  }
  return events;
}

void Input::ApplyKeys() {
  pressedThisFrame_.clear();
  auto events = std::exchange(keyQueue_, {});
  for (const auto& e : events) {
    if (e.down) {
      held_.insert(e.key);
      pressedThisFrame_.insert(e.key);
      KeyPressed.Raise(e.key);
    } else {
      held_.erase(e.key);
    }
  }
}

}  // namespace engine
