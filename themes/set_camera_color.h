#pragma once
// Clears the screen behind the canvas with the current theme's background.

#include "engine/core/component.h"
#include "themes/theme_preset.h"

namespace numbricks {

class SetCameraColor : public engine::Component {
 public:
  void UpdateColor(const ThemePreset& theme);

  std::string TypeName() const override { return "SetCameraColor"; }

 protected:
  void Start() override;

 private:
};

}  // namespace numbricks
