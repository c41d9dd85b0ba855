#include "games/template/brick_prefab.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "board/numbered_brick.h"
#include "art/sprites.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "games/template/picture_once.h"
#include "themes/set_theme_color.h"
#include "themes/theme_controller.h"

namespace numbricks {
namespace {

using engine::AnimationClip;
using engine::AnimationPose;
using engine::Vec2;

constexpr float kCornerShare = 0.18f;  // corner radius as a share of the cell
// The number's box inside the brick and its size, and the picture's box, as
// shares of the cell: five digits fit at this size; the renderer shrinks
// longer texts to the width.
constexpr float kLabelInsetShare = 0.06f;
constexpr float kLabelFontShare = 0.42f;
constexpr float kPictureInsetShare = 0.16f;
constexpr float kPi = std::numbers::pi_v<float>;

int CellPixels(float cellSize) { return std::max(8, static_cast<int>(std::lround(cellSize))); }

engine::ui::SpriteRef BrickSprite(float cellSize) {
  const int size = CellPixels(cellSize);
  return art::RoundedRectSprite(size, static_cast<int>(std::lround(static_cast<float>(size) * kCornerShare)));
}

// The rounded tile, or the game's own look when it has one.
void Dress(engine::ui::Image& image, PictureOnce& tile, const BrickLook& look) {
  if (look) return look(image);
  image.sprite = tile.Get();
  image.type = engine::ui::Image::Type::Sliced;
}

PictureOnce TilePicture(float cellSize) {
  return PictureOnce([cellSize] { return BrickSprite(cellSize); });
}

AnimationPose ScalePose(float x, float y) {
  AnimationPose pose;
  pose.scale = {x, y};
  return pose;
}

AnimationClip RestClip() {
  return {0, false, [](float) { return AnimationPose{}; }};
}

// Squashed flat on touching down, then stretched a little and settled.
AnimationClip LandClip() {
  constexpr float kLength = 0.22f;
  return {kLength, false, [](float t) {
            const float u = engine::mathf::Clamp01(t / kLength);
            const float wave = std::sin(u * kPi * 2) * (1 - engine::easing::OutCubic(u));
            return ScalePose(1 + 0.12f * wave, 1 - 0.12f * wave);
          }};
}

// Grows to 1.2 with an overshoot, then settles back to its size.
AnimationClip MergeClip() {
  constexpr float kGrow = 0.15f, kSettle = 0.15f;
  return {kGrow + kSettle, false, [](float t) {
            if (t < kGrow) {
              const float s = 1 + 0.2f * engine::easing::OutBack(t / kGrow);
              return ScalePose(s, s);
            }
            const float s = 1.2f - 0.2f * engine::easing::InOutSine(engine::mathf::Clamp01((t - kGrow) / kSettle));
            return ScalePose(s, s);
          }};
}

// A brick at the end of its travel gives a little, as if it had weight.
AnimationClip SettleClip() {
  constexpr float kLength = 0.14f, kDepth = 0.06f;
  return {kLength, false, [](float t) {
            const float s = 1 - kDepth * std::sin(kPi * engine::mathf::Clamp01(t / kLength));
            return ScalePose(s, s);
          }};
}

// Breathes smaller and fainter, for as long as the brick stays selected.
AnimationClip BlinkClip() {
  constexpr float kPeriod = 0.8f;
  return {kPeriod, true, [](float t) {
            const float depth = (1 - std::cos(t / kPeriod * 2 * kPi)) / 2;
            AnimationPose pose = ScalePose(1 - 0.1f * depth, 1 - 0.1f * depth);
            pose.alpha = 1 - 0.35f * depth;
            return pose;
          }};
}

engine::GameObject& StretchedChild(engine::GameObject& root, const char* name, float inset) {
  engine::GameObject& child = root.GetScene().CreateObject(name, &root);
  child.rect.Stretch();
  child.rect.sizeDelta = {-2 * inset, -2 * inset};
  return child;
}

}  // namespace

// A new brick grows from small to its size with a little overshoot.
AnimationClip BrickAppearClip() {
  constexpr float kLength = 0.18f, kFrom = 0.3f;
  return {kLength, false, [](float t) {
            const float s = kFrom + (1 - kFrom) * engine::easing::OutBack(engine::mathf::Clamp01(t / kLength));
            return ScalePose(s, s);
          }};
}

engine::AnimatorControllerRef BrickAnimatorController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {
      {"Default", RestClip(), ""},
      {"Land", LandClip(), "Default"},
      {"Merge", MergeClip(), "Default"},
      {"Blink", BlinkClip(), ""},
      {"Appear", BrickAppearClip(), "Default"},
      {"Settle", SettleClip(), "Default"},
  };
  for (const char* trigger : {"Land", "Merge", "Blink", "Default", "Appear", "Settle"})
    controller->triggers[trigger] = trigger;
  return controller;
}

engine::PrefabRef BrickPrefab(float cellSize, BrickLook look) {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = "Brick";
  prefab->rect.pivot = {0.5f, 0.5f};
  prefab->rect.sizeDelta = {cellSize, cellSize};
  auto controller = BrickAnimatorController();
  prefab->build = [cellSize, controller, look = std::move(look),
                   tile = TilePicture(cellSize)](engine::GameObject& root) mutable {
    auto& background = root.AddComponent<engine::ui::Image>();
    Dress(background, tile, look);

    auto& text = StretchedChild(root, "Label", cellSize * kLabelInsetShare).AddComponent<engine::ui::Text>();
    text.bold = true;
    text.fontSize = cellSize * kLabelFontShare;
    text.align = engine::ui::Text::Align::Center;

    engine::GameObject& pictureObject = StretchedChild(root, "LabelImage", cellSize * kPictureInsetShare);
    auto& picture = pictureObject.AddComponent<engine::ui::Image>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    pictureObject.SetActive(false);

    auto& brick = root.AddComponent<NumberedBrick>();
    brick.sprite = &background;
    brick.label = &text;
    brick.labelImage = &picture;

    root.AddComponent<engine::Animator>().controller = controller;
  };
  return prefab;
}

engine::PrefabRef EmptyCellPrefab(float cellSize, BrickLook look) {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = "Cell";
  prefab->rect.pivot = {0.5f, 0.5f};
  prefab->rect.sizeDelta = {cellSize, cellSize};
  prefab->build = [look = std::move(look), tile = TilePicture(cellSize)](engine::GameObject& root) mutable {
    auto& image = root.AddComponent<engine::ui::Image>();
    Dress(image, tile, look);
    image.color = ThemeController::Instance(root.GetScene().GetRuntime()).CurrentTheme()->emptyColor;
    // Follows a theme tried in the theme panel too, as the bricks do.
    root.AddComponent<SetThemeColor>().colorType = SetThemeColor::ColorType::Empty;
    root.AddComponent<Brick>().sprite = &image;
  };
  return prefab;
}

}  // namespace numbricks
