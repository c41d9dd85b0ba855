#include "engine/ui/selectable.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/keyboard_focus.h"

namespace engine::ui {

namespace {

constexpr float kPressedScale = 0.94f;
// How far a state moves the face toward black (light faces) or white (dark ones).
constexpr float kHoverShift = 0.1f;
constexpr float kPressedShift = 0.22f;
// Faces lighter than this (relative luminance) go darker.
constexpr float kLightFace = 0.45f;

// Undoes the sRGB encoding, since the luminance weights apply to linear light: 0.5 becomes about
// 0.21, so a mid grey counts as dark and is lightened.
float Linear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }

}  // namespace

Selectable::State Selectable::CurrentState() const {
  if (!interactable) return State::Normal;
  if (pressed_) return State::Pressed;
  return hovered_ ? State::Hovered : State::Normal;
}

Rgba Selectable::StateColor(Rgba color) const {
  const State state = CurrentState();
  if (state == State::Normal) return color;
  const float luminance = 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
  const Rgba toward = luminance > kLightFace ? Rgba{0, 0, 0, color.a} : Rgba{1, 1, 1, color.a};
  return Rgba::Lerp(color, toward, state == State::Pressed ? kPressedShift : kHoverShift);
}

void Selectable::SetKeyPressed(bool pressed) { SetPressed(pressed && interactable); }

void Selectable::OnPointerDown(const PointerEventData&) {
  if (interactable) SetPressed(true);
}

// Does not ask for interactable, so a control switched off while held still lets go.
void Selectable::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Selectable::OnPointerEnter(const PointerEventData&) { hovered_ = true; }

void Selectable::OnPointerExit(const PointerEventData&) { hovered_ = false; }

// A screen with controls can be worked with the keys, whether or not a
// pointer ever moved.
void Selectable::OnEnable() { KeyboardFocus::Current(runtime()); }

void Selectable::OnDisable() {
  SetPressed(false);
  hovered_ = false;
}

void Selectable::SetPressed(bool pressed) {
  // Keeps shrinking and growing back in pairs: a disable and a pointer up may both release the
  // same press.
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  Vec2& s = rectTransform().localScale;
  s = pressed ? s * kPressedScale : s / kPressedScale;
}

}  // namespace engine::ui
