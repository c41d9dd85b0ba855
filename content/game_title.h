#pragma once
// The name of the game the carousel shows, written into a text whenever the
// carousel shows another game.

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "shell/game_selector.h"

namespace numbricks::content {

class GameTitle : public engine::Component {
 public:
  engine::Ref<GameSelector> selector;
  engine::Ref<engine::ui::Text> label;

  std::string TypeName() const override { return "GameTitle"; }

 protected:
  void OnCreate() override;

 private:
  void Show(const GamePreset& game);
};

}  // namespace numbricks::content
