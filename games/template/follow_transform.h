#pragma once
// Keeps its object in the pose of another: the same position, scale and
// turn. The board's card lies under the board as a sibling, drawn before the
// cells, and must grow, shrink and rise with it.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace numbricks {

class FollowTransform : public engine::Component {
 public:
  // Shares this object's parent and anchors.
  engine::Ref<engine::GameObject> target;

  std::string TypeName() const override { return "FollowTransform"; }

 protected:
  void Start() override { Frame(); }
  void Frame() override;
};

}  // namespace numbricks
