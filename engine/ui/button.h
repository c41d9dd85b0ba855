#pragma once
// Buttons and toggles: clickable controls that need a graphic accepting hits
// on their own object or a child.

#include "engine/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine::ui {

class Button : public Component, public PointerClickHandler, public PointerDownHandler, public PointerUpHandler {
 public:
  bool interactable = true;
  Event<> onClick;

  // Pressed look: the control shrinks a little while held.
  bool Pressed() const { return pressed_; }

  void OnPointerClick(const PointerEventData&) override;
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  // Clicks it as a pointer would, for keys and scripts.
  void Click() { OnPointerClick({}); }

  std::string TypeName() const override { return "Button"; }

 protected:
  void OnDisable() override;

 private:
  void SetPressed(bool pressed);
  bool pressed_ = false;
};

class Toggle : public Component, public PointerClickHandler {
 public:
  bool interactable = true;
  // Raised with the new state whenever the state changes.
  Event<bool> onValueChanged;
  // Shown while on (a check mark or a filled dot); may be none.
  Ref<GameObject> graphic;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData&) override;

  std::string TypeName() const override { return "Toggle"; }

 protected:
  void OnCreate() override { ShowGraphic(); }

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace engine::ui
