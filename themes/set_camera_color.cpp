/*
 * Copies the current theme's background colour to the camera on the same object, once at Start and
 * again on each ThemeChanged; without a camera it does nothing.
 */
#include "themes/set_camera_color.h"

#include "engine/core/game_object.h"
#include "engine/ui/camera.h"
#include "themes/theme_controller.h"

namespace numbricks {

void SetCameraColor::UpdateColor(const ThemePreset& theme) {
  if (auto* camera = gameObject().GetComponent<engine::ui::Camera>()) camera->backgroundColor = theme.background;
}

void SetCameraColor::Start() {
  auto& controller = ThemeController::Instance(runtime());
  // Subscribing alone would leave the scene's colour until the next change.
  if (const auto& theme = controller.CurrentTheme()) UpdateColor(*theme);
  controller.ThemeChanged.Subscribe(*this, [this](const ThemeRef& theme) {
    if (theme) UpdateColor(*theme);
  });
}

}  // namespace numbricks
