#pragma once
// The full-screen overlay of a shown ad: a top-level "AdOverlay" drawn above
// everything that holds all input while it is up (a modal layer: no key or
// pointer event reaches the screen under it, and Escape works the close
// control), a dim backdrop, a card with our own house ad, a countdown and the
// close control "AdClose". Its colours and pictures
// come from the service's overlay style (ad_overlay_style.h), its copy from
// the ad settings.

#include <string>

#include "engine/ads/ad_service.h"
#include "engine/core/component.h"

namespace engine {

class Scene;

namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui

// Drawn above every other top-level tree.
inline constexpr int kAdOverlaySortingOrder = 30000;
// How faint the close control is while it cannot close the ad yet.
inline constexpr float kAdCloseWaitingAlpha = 0.35f;

// Builds the overlay of service's shown ad as the last top-level object of scene.
GameObject& BuildAdOverlay(Scene& scene, AdService& service, AdFormat format);

// Keeps the countdown, its bar and the close control in step with the shown ad.
class AdOverlayView : public Component {
 public:
  Ref<ui::Text> countdown;
  Ref<GameObject> bar;  // the filled part of the countdown's bar
  float barWidth = 0;   // of the whole bar
  Ref<ui::Button> close;
  Ref<ui::CanvasGroup> closeGroup;
  Ref<GameObject> leavePrompt;  // asks before a rewarded ad is left without its reward

  std::string TypeName() const override { return "AdOverlayView"; }

  // The countdown line for an ad of format with remainingSeconds to go.
  static std::string CountdownText(AdFormat format, double remainingSeconds);
  // Width of the filled bar: it grows from a round dot (its height) at the
  // start to the whole bar at the end of the countdown.
  static float BarFill(double remainingSeconds, double durationSeconds, float width, float height);
  void Refresh();

 protected:
  void Frame() override;
};

}  // namespace engine
