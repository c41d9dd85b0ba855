#include "games/template/score_gain.h"

#include <memory>

#include "engine/animation/easing.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/graphic.h"
#include "games/common/coin_effect.h"
#include "themes/set_theme_color.h"

namespace numbricks::content {

void ScoreGain::Start() { start_ = rectTransform().anchoredPosition; }

void ScoreGain::Frame() {
  age_ += runtime().GetTime().DeltaTime();
  const float t = engine::mathf::Clamp01(age_ / lifetime);
  rectTransform().anchoredPosition = start_ + engine::Vec2{0, rise * engine::easing::OutCubic(t)};
  // Fully there for the first half, then gone by the end.
  if (auto* text = gameObject().GetComponent<engine::ui::Text>()) text->color.a = t < 0.5f ? 1 : 2 * (1 - t);
}

engine::PrefabRef ScoreGainPrefab() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = kScoreGainEffect;
  prefab->rect.sizeDelta = {240, 72};
  prefab->build = [](engine::GameObject& root) {
    auto& text = root.AddComponent<engine::ui::Text>();
    text.fontSize = 60;
    text.bold = true;
    root.AddComponent<SetThemeColor>().colorType = SetThemeColor::ColorType::Text;
    root.AddComponent<ScoreGain>();
  };
  return prefab;
}

}  // namespace numbricks::content
