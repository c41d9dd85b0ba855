/*
 * Maps keys to names and back by searching one table, so both directions agree. Key::Unknown has
 * no row: it stands for a search that found nothing.
 */
#include "engine/input/key_names.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// The count must match the rows: too small does not compile, and too large leaves null names that
// KeyFromName would compare with.
constexpr std::array<std::pair<Key, const char*>, 23> kNames{{
    {Key::Left, "Left"},     {Key::Right, "Right"},   {Key::Up, "Up"},         {Key::Down, "Down"},
    {Key::Escape, "Escape"}, {Key::Space, "Space"},   {Key::Return, "Return"}, {Key::Backspace, "Backspace"},
    {Key::F1, "F1"},         {Key::F11, "F11"},       {Key::M, "M"},           {Key::P, "P"},
    {Key::R, "R"},           {Key::T, "T"},           {Key::H, "H"},           {Key::PageUp, "PageUp"},
    {Key::PageDown, "PageDown"}, {Key::Digit1, "1"},  {Key::Digit2, "2"},      {Key::Digit3, "3"},
    {Key::Undo, "Undo"},     {Key::Tab, "Tab"},       {Key::BackTab, "Shift+Tab"},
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

}  // namespace engine
