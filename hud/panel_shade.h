#pragma once
// The shade around an open panel's card: a click on it, outside the card,
// closes the panel as its close control would. The card takes hits of its
// own, so a click on it stops there; a press begun on the card and let go on
// the shade (or the other way round) is no click and closes nothing.

#include "engine/core/component.h"
#include "engine/ui/pointer.h"
#include "hud/panel.h"

namespace numbricks {

class PanelShade : public engine::Component, public engine::ui::PointerClickHandler {
 public:
  // Set in the scene.
  engine::Ref<Panel> panel;

  void OnPointerClick(const engine::ui::PointerEventData&) override {
    if (auto* open = panel.Get()) open->Close();
  }

  std::string TypeName() const override { return "PanelShade"; }
};

}  // namespace numbricks
