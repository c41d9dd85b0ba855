/*
 * Covers the screen with a house ad and keeps its countdown and close control in step with the ad
 * service. The builder makes the tree once, hands the two changing parts to a view on the root and
 * refreshes it before returning. From then on each frame moves the service forward and copies its
 * state to the screen, while the close button only calls the service and changes nothing here
 * itself.
 */
#include "engine/ad_overlay.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

constexpr const char* kHouseAd =
    "Numbricks\n"
    "Four number-brick puzzles in one box:\n"
    "lines, tap-merge, falling bricks and blocks.\n"
    "Merge, earn coins, unlock colour themes.";

// The position counts from the anchor point: {1, 1} with {-90, -90} puts the close control's
// centre 90 units in from the card's top right corner.
GameObject& Child(Scene& scene, GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& child = scene.CreateObject(name, &parent);
  child.rect.SetAnchors(anchor);
  child.rect.anchoredPosition = position;
  child.rect.sizeDelta = size;
  return child;
}

ui::Text& AddText(GameObject& object, std::string text, float fontSize, Rgba color) {
  auto& label = object.AddComponent<ui::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

}  // namespace

GameObject& BuildAdOverlay(Scene& scene, AdFormat format) {
  scene.BeginBatch();
  GameObject& root = scene.CreateObject("AdOverlay");
  root.rect.Stretch();
  root.AddComponent<ui::Canvas>().sortingOrder = kAdOverlaySortingOrder;

  // The backdrop covers the whole canvas and takes every hit, so nothing of
  // the game below can be touched while the ad runs.
  GameObject& dim = scene.CreateObject("Dim", &root);
  dim.rect.Stretch();
  dim.AddComponent<ui::Image>().color = {0.04f, 0.05f, 0.09f, 0.9f};

  GameObject& card = Child(scene, root, "Card", {0.5f, 0.5f}, {0, 0}, {880, 1180});
  card.AddComponent<ui::Image>().color = {0.97f, 0.95f, 0.9f, 1};

  GameObject& houseAd = Child(scene, card, "HouseAd", {0.5f, 0.5f}, {0, 120}, {800, 640});
  AddText(houseAd, kHouseAd, 52, {0.16f, 0.18f, 0.25f, 1});

  GameObject& countdown = Child(scene, card, "Countdown", {0.5f, 0}, {0, 140}, {800, 110});
  // The 0 is only a starting value; the Refresh at the end writes the time really left.
  auto& countdownText = AddText(countdown, AdOverlayView::CountdownText(format, 0), 46, {0.35f, 0.36f, 0.42f, 1});

  GameObject& close = Child(scene, card, "AdClose", {1, 1}, {-90, -90}, {140, 140});
  close.AddComponent<ui::Image>().color = {0.16f, 0.18f, 0.25f, 1};
  auto& closeButton = close.AddComponent<ui::Button>();
  // Looks the service up at the click instead of keeping the one that was current when the overlay
  // was built.
  closeButton.onClick.Subscribe(close, [] { AdService::Current().Close(); });
  GameObject& closeLabel = scene.CreateObject("Label", &close);
  closeLabel.rect.Stretch();
  AddText(closeLabel, "X", 64, {1, 1, 1, 1}).bold = true;

  auto& view = root.AddComponent<AdOverlayView>();
  view.countdown = &countdownText;
  view.close = &closeButton;
  scene.EndBatch();
  view.Refresh();
  return root;
}

std::string AdOverlayView::CountdownText(AdFormat format, double remainingSeconds) {
  // Rounds up, so the finished line appears only when no time is left: 4.2 s reads as 5 and 0.3 s
  // as 1.
  const int seconds = static_cast<int>(std::ceil(remainingSeconds));
  if (format == AdFormat::Rewarded) {
    if (seconds <= 0) return "Reward earned - close the ad";
    return "Reward in " + std::to_string(seconds) + " s";
  }
  if (seconds <= 0) return "Ad over";
  return "Ad ends in " + std::to_string(seconds) + " s";
}

void AdOverlayView::Frame() {
  // Advance comes first, so the text shows this frame's time and not the last one's.
  AdService::Current().Advance();
  Refresh();
}

void AdOverlayView::Refresh() {
  auto shown = AdService::Current().Showing();
  // With no ad showing, the last text and button state stay as they are.
  if (!shown) return;
  if (auto* text = countdown.Get()) text->text = CountdownText(shown->format, shown->remainingSeconds);
  if (auto* button = close.Get()) button->interactable = shown->canClose;
}

}  // namespace engine
