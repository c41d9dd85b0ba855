#pragma once
// Buttons and toggles: clickable controls that need a graphic accepting hits
// on their own object or a child. Their hover and pressed states come from
// Selectable.

#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  // Raised on every click while it is interactable.
  Signal<Button> Clicked;

  void OnPointerClick(const PointerEventData&) override;
  // Clicks it as a pointer would, for keys and scripts.
  void Click() { OnPointerClick({}); }

  std::string TypeName() const override { return "Button"; }
};

class Toggle : public Selectable, public PointerClickHandler {
 public:
  // Raised with the new state whenever the state changes.
  Signal<Toggle, bool> ValueChanged;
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
