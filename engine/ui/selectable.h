#pragma once
// What every control shares: whether it takes input, and the states a player
// sees it in. The pointer over it is hover; a press on it holds it pressed
// until the pointer comes up, wherever that is (or the control goes away).
// The painter draws the control's own graphics in the colour of its state,
// and a pressed control shrinks a little.

#include "engine/core/component.h"
#include "engine/ui/pointer.h"

namespace engine::ui {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler, public PointerHoverHandler {
 public:
  enum class State { Normal, Hovered, Pressed };

  bool interactable = true;

  bool Pressed() const { return pressed_; }
  bool Hovered() const { return hovered_; }
  // Pressed while held; hovered only without a press elsewhere holding the pointer.
  State CurrentState() const;
  // The colour of the control's own graphics in its state: a light face goes
  // darker, a dark one lighter, a little on hover and more while pressed.
  Rgba StateColor(Rgba color) const;

  // The keyboard's press (Return or Space on the focused control): pressed
  // from the key going down to its coming up, as under a finger.
  void SetKeyPressed(bool pressed);

  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerEnter(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetPressed(bool pressed);
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine::ui
