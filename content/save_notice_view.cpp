#include "content/save_notice_view.h"

#include "content/screen_arrangement.h"
#include "games/template/widgets.h"
#include "engine/ui/graphic.h"
#include "hud/save_notice.h"

namespace numbricks::content {

namespace {

// Above the overlays (10): a notice that shows while a view is open.
constexpr int kSortingOrder = 20;
// The banner strip's band, so that the board and the controls stay visible
// (in landscape, the banner's in the HUD column).
constexpr engine::Vec2 kCentre{540, 65};
constexpr engine::Vec2 kSize{1080, 130};
constexpr float kTitleSize = 40;
constexpr float kReasonSize = 34;
constexpr int kCornerRadius = 24;

}  // namespace

void BuildSaveNotice(engine::Scene& scene) {
  auto& root = scene.CreateObject("Notices");
  root.rect.Stretch();
  root.AddComponent<engine::ui::Canvas>().sortingOrder = kSortingOrder;

  auto& content = Node(root, "SaveNotice", InHudColumn({kCentre, kSize, {0, 0}}));
  content.SetActive(false);
  Card(content, ColorType::Field, 1, kCornerRadius);
  auto& title = Caption(content, "Title", {{0, 24}, {kSize.x - 48, 50}}, "", kTitleSize, true);
  auto& reason = Caption(content, "Reason", {{0, -28}, {kSize.x - 48, 44}}, "", kReasonSize, false, ColorType::Text, 0.8f);

  auto& notice = root.AddComponent<SaveNotice>();
  notice.content = &content;
  notice.title = &title;
  notice.reason = &reason;
}

}  // namespace numbricks::content
