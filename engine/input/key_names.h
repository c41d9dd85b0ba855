#pragma once
// The keys the game knows and their names as SDL spells them ("Left",
// "Escape", "F11"): what scripts and key bindings are written in.

#include <string>

namespace engine {

enum class Key {
  Unknown, Left, Right, Up, Down, Escape, Space, Return, Backspace, F1, F11,
  M, P, R, T, H, PageUp, PageDown, Digit1, Digit2, Digit3,
  Undo,  // the keyboard's undo key, and Ctrl+Z
  Tab,
  BackTab,  // Shift+Tab: the keyboard focus steps back
};

std::string KeyName(Key key);
// Key::Unknown for a name that is none of the keys.
Key KeyFromName(const std::string& name);

}  // namespace engine
