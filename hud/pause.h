#pragma once
// Stops all time-scaled activity while its object is shown: whoever shows
// the object pauses the game, and hiding it resumes at normal speed.

#include "engine/core/component.h"

namespace numbricks {

class Pause : public engine::Component {
 public:
  std::string TypeName() const override { return "Pause"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace numbricks
