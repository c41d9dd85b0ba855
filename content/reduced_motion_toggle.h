#pragma once
// Keeps a toggle and the saved "reduced motion" setting (progress/reduced_motion.h)
// in step: the toggle shows the setting whenever it comes into view, and
// turning it writes the setting at once, so the next travel follows it.

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace numbricks::content {

class ReducedMotionToggle : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::ui::Toggle> toggle;

  std::string TypeName() const override { return "ReducedMotionToggle"; }

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace numbricks::content
