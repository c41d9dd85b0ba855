/*
 * Builds a canvas of its own with a hidden card of three empty texts, then hands the card, the
 * texts and the catalogue's saved parts to a SaveNotice component. From then on that component
 * holds all it needs to fill and show the card.
 */
#include "content/save_notice_view.h"

#include "content/saved_parts.h"
#include "content/screen_arrangement.h"
#include "games/template/widgets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_style.h"
#include "hud/save_notice.h"

namespace numbricks::content {

namespace {

// Above the overlays (10): a notice that shows while a view is open.
constexpr int kSortingOrder = 20;
constexpr const engine::ui::ScreenStyle& kStyle = engine::ui::kScreenStyle;
// The banner strip's band, so that the board and the controls stay visible
// (in landscape, the banner's in the HUD column).
constexpr engine::Vec2 kSize{kStyle.canvas.Width(), kStyle.bands.banner};
// Half the height up puts the lower edge at y = 0: a band 100 high is centred at 50.
constexpr engine::Vec2 kCentre{kStyle.canvas.CentreX(), kSize.y / 2};
// The margin comes off both sides: a width of 1000 with margins of 40 leaves 920.
constexpr float kTextWidth = kSize.x - 2 * kStyle.margins.text;

}  // namespace

void BuildSaveNotice(engine::Scene& scene, const GameCatalogue& catalogue) {
  auto& root = scene.CreateObject("Notices");
  root.rect.Stretch();
  root.AddComponent<engine::ui::Canvas>().sortingOrder = kSortingOrder;

  auto& content = Node(root, "SaveNotice", InHudColumn({kCentre, kSize, {0, 0}}));
  content.SetActive(false);
  const auto& notice = kStyle.saveNotice;
  Card(content, ColorType::Field, kStyle.shades.opaque, kStyle.radii.notice);
  auto& title =
      Caption(content, "Title", {{0, notice.titleY}, {kTextWidth, notice.titleHeight}}, "", kStyle.fonts.notice, true);
  auto& reason = Caption(content, "Reason", {{0, notice.reasonY}, {kTextWidth, notice.reasonHeight}}, "",
                         kStyle.fonts.reason, false, ColorType::Text, kStyle.shades.reason);
  auto& detail = Caption(content, "Lost", {{0, notice.detailY}, {kTextWidth, notice.detailHeight}}, "",
                         kStyle.fonts.small, false, ColorType::Text, kStyle.shades.reason);
  // Switched off apart from the card, so showing the card doesn't bring up this line too.
  detail.gameObject().SetActive(false);

  // Sits on the root, not on the card, because the card starts inactive and would keep its own
  // components inactive with it.
  auto& view = root.AddComponent<SaveNotice>();
  view.content = &content;
  view.title = &title;
  view.reason = &reason;
  view.detail = &detail;
  view.savedParts = SavedParts(catalogue);
}

}  // namespace numbricks::content
