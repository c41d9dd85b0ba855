/*
 * Builds a ring image around the control it is instantiated under, sized from that control's
 * rectangle at build time. The prefab carries only the build function, so the parent must be in
 * place when it runs; without one the object stays bare.
 */
#include "content/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "art/sprites.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_style.h"
#include "games/template/widgets.h"

namespace numbricks::content {

namespace {

constexpr const auto& kControls = engine::ui::kScreenStyle.controls;

// A sliced face keeps its sprite's corners; any other face (a disc, a
// picture) is taken as round as its shorter side allows.
float CornerRadius(const engine::GameObject& control, engine::Vec2 size) {
  const auto* face = control.GetComponent<engine::ui::Image>();
  if (face && face->sprite && face->type == engine::ui::Image::Type::Sliced) return static_cast<float>(face->sprite->border);
  return std::min(size.x, size.y) / 2;
}

int Whole(float value) { return static_cast<int>(std::lround(value)); }

void BuildRing(engine::GameObject& root) {
  const engine::GameObject* control = root.Parent();
  if (!control) return;
  const engine::Vec2 size = engine::layout::LocalRect(*control).Size();
  // With a gap of 4 and a line of 3 the ring reaches 7 beyond each side: a 200 by 80 control gets
  // a 214 by 94 ring.
  const float reach = kControls.focusGap + kControls.focusLine;
  root.rect.Stretch();
  root.rect.sizeDelta = {2 * reach, 2 * reach};
  auto& ring = root.AddComponent<engine::ui::Image>();
  // Adding the reach to the control's radius keeps the two corners concentric.
  ring.sprite = art::RingSprite(Whole(size.x + 2 * reach), Whole(size.y + 2 * reach),
                                Whole(CornerRadius(*control, size) + reach), Whole(kControls.focusLine));
  // Clicks must go to the control, not to its ring.
  ring.raycastTarget = false;
  Theme(root, ColorType::Text);
}

}  // namespace

engine::PrefabRef FocusRingPrefab() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = "FocusRing";
  prefab->build = BuildRing;
  return prefab;
}

}  // namespace numbricks::content
