#pragma once
// Shows the player that the selected brick cannot reach the clicked cell: the
// animation player on this object gets "Play" whenever the game reports it.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace numbricks {

class GameController;

class NoPathWarning : public engine::Component {
 public:
  engine::Ref<GameController> gameController;

  std::string TypeName() const override { return "NoPathWarning"; }

 protected:
  void Start() override;

 private:
  void OnNoPath();
};

}  // namespace numbricks
