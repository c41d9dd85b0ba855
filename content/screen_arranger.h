#pragma once
// Keeps the main screen arranged for the canvas it is shown on: whenever the
// window turns between portrait and landscape, or a landscape canvas changes
// width, the games' board stage moves (see screen_arrangement.h); the HUD
// column follows the canvas's edge by itself.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "shell/game_selector.h"

namespace numbricks::content {

class ScreenArranger : public engine::Component {
 public:
  engine::Ref<GameSelector> selector;  // set in the scene

  std::string TypeName() const override { return "ScreenArranger"; }

 protected:
  void OnCreate() override { Arrange(); }
  // Before anything is drawn: the window's size was taken with the events.
  void Frame() override { Arrange(); }

 private:
  void Arrange();

  engine::Vec2 arrangedFor_;
};

}  // namespace numbricks::content
