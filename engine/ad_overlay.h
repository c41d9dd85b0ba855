#pragma once
// The full-screen overlay of a shown ad: a top-level "AdOverlay" drawn above
// everything, a dim backdrop that takes every hit, a card with our own house
// ad, a countdown and the close control "AdClose".

#include <string>

#include "engine/ad_service.h"
#include "engine/component.h"

namespace engine {

class Scene;

namespace ui {
class Button;
class Text;
}  // namespace ui

// Drawn above every other top-level tree.
inline constexpr int kAdOverlaySortingOrder = 30000;

// Builds the overlay as the last top-level object of scene.
GameObject& BuildAdOverlay(Scene& scene, AdFormat format);

// Keeps the countdown text and the close control in step with the shown ad.
class AdOverlayView : public Component {
 public:
  Ref<ui::Text> countdown;
  Ref<ui::Button> close;

  std::string TypeName() const override { return "AdOverlayView"; }

  // The countdown line for an ad of format with remainingSeconds to go.
  static std::string CountdownText(AdFormat format, double remainingSeconds);
  void Refresh();

 protected:
  void Frame() override;
};

}  // namespace engine
