#include "games/template/score_gain.h"

#include <array>
#include <memory>

#include "engine/animation/easing.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_style.h"
#include "games/common/coin_effect.h"
#include "themes/set_theme_color.h"

namespace numbricks {
namespace {

constexpr const engine::ui::ScreenStyle& kStyle = engine::ui::kScreenStyle;
constexpr engine::Vec2 kSize = kStyle.scoreGain.size;
constexpr float kFontSize = kStyle.fonts.scoreGain;
constexpr float kOutline = kStyle.scoreGain.outline;
constexpr std::array<engine::Vec2, 8> kOutlineDirections{{
    {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1},
}};

engine::ui::Text& Layer(engine::GameObject& object, SetThemeColor::ColorType color) {
  auto& text = object.AddComponent<engine::ui::Text>();
  text.fontSize = kFontSize;
  text.bold = true;
  object.AddComponent<SetThemeColor>().colorType = color;
  return text;
}

}  // namespace

void ScoreGain::Start() {
  start_ = rectTransform().anchoredPosition;
  CopyText();
}

void ScoreGain::CopyText() {
  const auto* own = gameObject().GetComponent<engine::ui::Text>();
  if (!own || own->text == shown_) return;
  shown_ = own->text;
  for (engine::GameObject* layer : gameObject().Children())
    if (auto* text = layer->GetComponent<engine::ui::Text>()) text->text = shown_;
}

void ScoreGain::Frame() {
  CopyText();
  age_ += runtime().GetTime().DeltaTime();
  const float t = engine::mathf::Clamp01(age_ / lifetime);
  rectTransform().anchoredPosition = start_ + engine::Vec2{0, rise * engine::easing::OutCubic(t)};
  // Fully there for the first half, then gone by the end.
  if (auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>()) group->alpha = t < 0.5f ? 1 : 2 * (1 - t);
}

engine::PrefabRef ScoreGainPrefab() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = kScoreGainEffect;
  prefab->rect.sizeDelta = kSize;
  prefab->build = [](engine::GameObject& root) {
    Layer(root, SetThemeColor::ColorType::Field);
    engine::Scene& scene = root.GetScene();
    for (engine::Vec2 direction : kOutlineDirections) {
      engine::GameObject& layer = scene.CreateObject("Outline", &root);
      layer.rect.Stretch();
      layer.rect.anchoredPosition = {direction.x * kOutline, direction.y * kOutline};
      Layer(layer, SetThemeColor::ColorType::Field);
    }
    engine::GameObject& face = scene.CreateObject("Face", &root);
    face.rect.Stretch();
    Layer(face, SetThemeColor::ColorType::Text);
    root.AddComponent<engine::ui::CanvasGroup>().blocksRaycasts = false;
    root.AddComponent<ScoreGain>();
  };
  return prefab;
}

}  // namespace numbricks
