#include "games/template/score_gain.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/animation/easing.h"
#include "board/numbered_brick.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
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

// The figures of the game's font stand about three quarters of its size
// tall; counted a little taller, so that a gap shows between two numbers.
constexpr float kFiguresShare = 0.85f;
// Never drawn smaller than this, however close the number above.
constexpr float kSmallestScale = 0.5f;
// Where the points' figures end above their lower edge, in their own units.
constexpr float kFiguresTop = kSize.y / 2 + kFiguresShare * kFontSize / 2 + kOutline;

// Where a part of a brick is placed: from the brick's placement when it is
// one of the brick's children, as the templates make them (the same steps
// as from the canvas, without walking down to the brick again), else from
// the canvas.
engine::layout::Placement PartPlacement(const engine::Component& part, const engine::GameObject& brick,
                                        const engine::layout::Placement& brickPlaced) {
  const engine::GameObject& object = part.gameObject();
  return object.Parent() == &brick ? engine::layout::PlaceChild(brickPlaced, object) : engine::layout::Place(object);
}

// Where the number a brick shows begins, in canvas units; none when it shows
// none. placed is the brick's own placement.
std::optional<float> NumberBottom(const NumberedBrick& brick, const engine::layout::Placement& placed) {
  const engine::GameObject& object = brick.gameObject();
  if (const auto* picture = brick.labelImage.Get(); picture && picture->IsActiveAndEnabled())
    return engine::layout::WorldBounds(PartPlacement(*picture, object, placed)).y;
  const auto* text = brick.label.Get();
  if (!text || !text->IsActiveAndEnabled() || text->text.empty()) return std::nullopt;
  const engine::layout::Placement label = PartPlacement(*text, object, placed);
  const engine::Rect box = engine::layout::WorldBounds(label);
  const float local = label.rect.height;
  const float scale = local > 0 ? box.height / local : 1;
  return box.Center().y - kFiguresShare * text->fontSize * scale / 2;
}

// Every brick at or below an active object, in the order of a search for
// them, with its placement and its bounds in canvas units. The placement comes down from the
// parent, the same steps as each brick's own worked out from the canvas, and
// is worked out only for objects that hold a brick or children: this runs
// every frame over a whole board while points rise.
template <class Visit>
void ForEachBrickPlaced(const engine::GameObject& object, const engine::layout::Placement& placed, Visit&& visit) {
  if (object.GetComponent<NumberedBrick>()) {
    const engine::Rect box = engine::layout::WorldBounds(placed);
    object.ForEachComponent<NumberedBrick>([&](const NumberedBrick& brick) { visit(brick, placed, box); });
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const engine::GameObject& child = object.Child(i);
    if (!child.ActiveSelf() || (child.ChildCount() == 0 && !child.GetComponent<NumberedBrick>())) continue;
    ForEachBrickPlaced(child, engine::layout::PlaceChild(placed, child), visit);
  }
}

engine::ui::Text& Layer(engine::GameObject& object, SetThemeColor::ColorType color) {
  auto& text = object.AddComponent<engine::ui::Text>();
  text.fontSize = kFontSize;
  text.bold = true;
  object.AddComponent<SetThemeColor>().colorType = color;
  return text;
}

}  // namespace

void ScoreGain::Start() {
  engine::RectTransform& rect = rectTransform();
  const engine::Rect placed = engine::layout::WorldBounds(gameObject());
  const float ownUnits = engine::layout::LocalRect(gameObject()).height * rect.localScale.y;
  canvasPerUnit_ = ownUnits > 0 ? placed.height / ownUnits : 1;
  const float canvasPerOwn = canvasPerUnit_ * rect.localScale.y;
  figuresTop_ = placed.y + kFiguresTop * canvasPerOwn;
  if (const std::optional<float> ceiling = Ceiling(); ceiling && *ceiling < figuresTop_) {
    // Smaller, about the same lower edge, so that even the start stays clear.
    const float scale = std::max((*ceiling - placed.y) / (kFiguresTop * canvasPerOwn), kSmallestScale);
    rect.localScale = rect.localScale * scale;
    rect.anchoredPosition.y -= placed.height * (1 - scale) / 2 / canvasPerUnit_;
    figuresTop_ = placed.y + kFiguresTop * canvasPerOwn * scale;
  }
  start_ = rect.anchoredPosition;
  CopyText();
}

std::optional<float> ScoreGain::Ceiling() const {
  const engine::GameObject* area = gameObject().Parent();
  if (!area || !area->ActiveInHierarchy()) return std::nullopt;
  const engine::Rect own = engine::layout::WorldBounds(gameObject());
  const float middle = own.Center().x;
  std::optional<float> lowest;
  ForEachBrickPlaced(*area, engine::layout::Place(*area),
                     [&](const NumberedBrick& brick, const engine::layout::Placement& placed, const engine::Rect& box) {
                       // Across the points' middle, and above where they started.
                       if (middle < box.x || middle > box.x + box.width || box.Center().y <= own.y) return;
                       if (const std::optional<float> bottom = NumberBottom(brick, placed))
                         lowest = std::min(lowest.value_or(*bottom), *bottom);
                     });
  return lowest;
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
  float lift = rise * engine::easing::OutCubic(t);
  // Bricks falling into place above may take the room away as it rises.
  if (const std::optional<float> ceiling = Ceiling())
    lift = std::clamp((*ceiling - figuresTop_) / canvasPerUnit_, 0.0f, lift);
  rectTransform().anchoredPosition = start_ + engine::Vec2{0, lift};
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
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    group.blocksRaycasts = false;
    // Hidden until its start has fitted it under whatever stands above, in
    // the frame after the game placed it.
    group.alpha = 0;
    root.AddComponent<ScoreGain>();
  };
  return prefab;
}

}  // namespace numbricks
