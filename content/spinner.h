#pragma once
// Turns its object steadily, for the loading indicator. Runs on unscaled
// time: the views that wait for an ad are open while the game is paused.

#include "engine/core/component.h"

namespace numbricks::content {

class Spinner : public engine::Component {
 public:
  float degreesPerSecond = -360;  // clockwise

  std::string TypeName() const override { return "Spinner"; }

 protected:
  void Frame() override;
};

}  // namespace numbricks::content
