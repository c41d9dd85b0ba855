#include "content/lines_content.h"

#include <cmath>
#include <memory>

#include "board/numbered_brick.h"
#include "content/brick_prefab.h"
#include "content/coin_burst.h"
#include "content/follow_transform.h"
#include "content/sprites.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "games/lines/game_controller.h"
#include "games/lines/game_controller_hexagonal.h"
#include "games/lines/no_path_warning.h"
#include "games/common/play_sfx.h"
#include "themes/set_theme_color.h"

namespace numbricks::content {
namespace {

using engine::AnimationClip;
using engine::AnimationPose;
using engine::GameObject;
using engine::Vec2;

constexpr Coords kBoardCells{9, 9};
constexpr float kBoardCentreY = 880;
constexpr float kBoardHeight = 960;
// Hexagons are flat-topped: columns step by three quarters of a hexagon's
// width and rows by its height, so a regular hexagon needs a narrower board.
constexpr float kHexagonRatio = 0.8660254f;  // height / width of a regular hexagon
constexpr float kBrickShare = 0.9f;          // brick size as a share of the cell; the rest is the gap
constexpr float kPreviewCentreY = 1432;
constexpr float kPreviewHeight = 104;
// The game-over pose: small enough that the raised board stays under the
// preview row and leaves room for the game-over card below it.
constexpr float kMiddleScale = 0.7f;
constexpr float kMiddleRaise = 136;
// The board's card reaches past the outer cells by this much.
constexpr float kFramePadding = 12;
constexpr int kFrameRadius = 28;

// ----------------------------------------------------------------- board animation

AnimationClip Tween(float fromScale, float toScale, Vec2 toOffset, float length) {
  return {length, false, [=](float t) {
            const float u = engine::easing::OutCubic(engine::mathf::Clamp01(t / length));
            AnimationPose pose;
            const float s = fromScale + (toScale - fromScale) * u;
            pose.scale = {s, s};
            pose.offset = toOffset * u;
            return pose;
          }};
}

// "Big" the board at full size, "Middle" a little smaller and raised to leave
// room for the game-over view, "Small" shrunk behind another view.
engine::AnimatorControllerRef BoardAnimatorController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {
      {"Big", Tween(0.9f, 1.0f, {0, 0}, 0.25f), ""},
      {"Middle", Tween(1.0f, kMiddleScale, {0, kMiddleRaise}, 0.3f), ""},
      {"Small", Tween(1.0f, 0.6f, {0, 120}, 0.3f), ""},
  };
  for (const char* trigger : {"Big", "Middle", "Small"}) controller->triggers[trigger] = trigger;
  return controller;
}

// Hidden at rest; "Play" fades the warning in, holds it and fades it out.
engine::AnimatorControllerRef WarningAnimatorController() {
  constexpr float kIn = 0.15f, kHold = 0.7f, kOut = 0.4f;
  auto controller = std::make_shared<engine::AnimatorController>();
  AnimationClip hidden{0, false, [](float) {
                         AnimationPose pose;
                         pose.alpha = 0;
                         return pose;
                       }};
  AnimationClip play{kIn + kHold + kOut, false, [=](float t) {
                       AnimationPose pose;
                       if (t < kIn)
                         pose.alpha = t / kIn;
                       else if (t < kIn + kHold)
                         pose.alpha = 1;
                       else
                         pose.alpha = engine::mathf::Clamp01(1 - (t - kIn - kHold) / kOut);
                       pose.offset = {0, 30 * engine::easing::OutCubic(engine::mathf::Clamp01(t / (kIn + kHold)))};
                       return pose;
                     }};
  controller->states = {{"Hidden", hidden, ""}, {"Play", play, "Hidden"}};
  controller->triggers["Play"] = "Play";
  return controller;
}

// ----------------------------------------------------------------- templates

// The square templates with hexagon pictures on a w x h rectangle.
engine::PrefabRef Hexagonal(engine::PrefabRef square, Vec2 size) {
  auto prefab = std::make_shared<engine::Prefab>(*square);
  prefab->rect.sizeDelta = size;
  prefab->build = [square, size](GameObject& root) {
    square->build(root);
    if (auto* image = root.GetComponent<engine::ui::Image>()) {
      image->sprite = HexagonSprite(static_cast<int>(std::lround(size.x)));
      image->type = engine::ui::Image::Type::Simple;
    }
  };
  return prefab;
}

struct BoardShape {
  Vec2 boardSize;
  Vec2 frameSize;  // the card behind the cells
  engine::PrefabRef brick;
  engine::PrefabRef cell;
};

BoardShape SquareShape() {
  const float cell = kBoardHeight / static_cast<float>(kBoardCells.y);
  const Vec2 board{kBoardHeight, kBoardHeight};
  return {board, board + Vec2{2, 2} * kFramePadding, BrickPrefab(cell * kBrickShare), EmptyCellPrefab(cell * kBrickShare)};
}

BoardShape HexagonalShape() {
  const float rowHeight = kBoardHeight / (static_cast<float>(kBoardCells.y) + 0.5f);
  const float hexWidth = rowHeight / kHexagonRatio;
  const float columnWidth = hexWidth * 0.75f;
  const Vec2 size{hexWidth * kBrickShare, rowHeight * kBrickShare};
  const Vec2 board{columnWidth * static_cast<float>(kBoardCells.x), kBoardHeight};
  // Cells are centred on their columns, so the outer hexagons stand out of
  // the board by the part of a hexagon wider than its column.
  const float overhang = (hexWidth - columnWidth) / 2;
  return {board, board + Vec2{2 * (overhang + kFramePadding), 2 * kFramePadding},
          Hexagonal(BrickPrefab(size.y), size),
          Hexagonal(EmptyCellPrefab(size.y), size)};
}

GameObject& Child(GameObject& parent, const char* name, Vec2 position, Vec2 size) {
  GameObject& child = parent.GetScene().CreateObject(name, &parent);
  child.rect.SetAnchors({0.5f, 0});
  child.rect.anchoredPosition = position;
  child.rect.sizeDelta = size;
  return child;
}

PlaySfx& Sound(GameObject& parent, const char* name, const char* clip, float minPitch, float maxPitch) {
  auto& sfx = Child(parent, name, {0, 0}, {0, 0}).AddComponent<PlaySfx>();
  // A missing clip leaves the player silent rather than failing.
  sfx.source.clip = parent.GetScene().GetRuntime().GetAssets().Load<engine::AudioClip>(clip);
  sfx.minPitch = minPitch;
  sfx.maxPitch = maxPitch;
  sfx.playOnAwake = false;
  return sfx;
}

void BuildWarning(GameObject& root, GameController& game) {
  // A pill in the theme's ink with the words in its background colour: dark
  // on light themes, light on dark ones, and readable over any bricks.
  GameObject& warning = Child(root, "NoPathWarning", {0, kBoardCentreY}, {640, 128});
  auto& backdrop = warning.AddComponent<engine::ui::Image>();
  backdrop.sprite = RoundedRectSprite(192, 64);
  backdrop.type = engine::ui::Image::Type::Sliced;
  backdrop.color.a = 0.9f;
  backdrop.raycastTarget = false;
  auto& backdropColour = warning.AddComponent<SetThemeColor>();
  backdropColour.colorType = SetThemeColor::ColorType::Text;
  backdropColour.setAlpha = false;

  GameObject& label = warning.GetScene().CreateObject("Text", &warning);
  label.rect.Stretch();
  auto& text = label.AddComponent<engine::ui::Text>();
  text.text = "No way there";
  text.fontSize = 56;
  text.bold = true;
  label.AddComponent<SetThemeColor>().colorType = SetThemeColor::ColorType::Background;

  warning.AddComponent<NoPathWarning>().gameController = &game;
  warning.AddComponent<engine::Animator>().controller = WarningAnimatorController();
}

void BuildLinesGame(GameObject& root, bool hexagonal) {
  root.rect.Stretch();
  GameController& game =
      hexagonal ? root.AddComponent<GameControllerHexagonal>() : root.AddComponent<GameController>();
  const BoardShape shape = hexagonal ? HexagonalShape() : SquareShape();

  game.bricksCount = kBoardCells;
  game.coinProbability = 0.1f;
  game.brickPrefab = shape.brick;
  game.emptyBrickPrefab = shape.cell;

  // The board's card is a sibling made first, so every cell draws over it;
  // it follows the board's poses.
  GameObject& frame = Child(root, "BoardFrame", {0, kBoardCentreY}, shape.frameSize);
  auto& frameImage = frame.AddComponent<engine::ui::Image>();
  frameImage.sprite = RoundedRectSprite(kFrameRadius * 3, kFrameRadius);
  frameImage.type = engine::ui::Image::Type::Sliced;
  frameImage.raycastTarget = false;
  frame.AddComponent<SetThemeColor>().colorType = SetThemeColor::ColorType::Field;

  GameObject& board = Child(root, "Board", {0, kBoardCentreY}, shape.boardSize);
  frame.AddComponent<FollowTransform>().target = &board;
  auto& boardAnimator = board.AddComponent<engine::Animator>();
  boardAnimator.controller = BoardAnimatorController();
  // The selector plays it while the game is paused.
  boardAnimator.unscaledTime = true;
  game.fieldTransform = &board;
  game.fieldAnimator = &boardAnimator;

  GameObject& preview = Child(root, "NextBricks", {0, kPreviewCentreY}, {640, kPreviewHeight});
  preview.AddComponent<engine::ui::LayoutGroup>().spacing = 24;
  game.nextBricksParent = &preview;

  game.clickSfx = &Sound(root, "ClickSfx", "Click", 0.95f, 1.05f);
  game.landingSfx = &Sound(root, "LandingSfx", "Landing", 0.9f, 1.1f);
  game.mergingSfx = &Sound(root, "MergingSfx", "Merging", 1.0f, 1.15f);

  BuildWarning(root, game);
}

}  // namespace

engine::PrefabRef CoinEffectPrefab() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = kCoinEffect;
  prefab->rect.sizeDelta = {0, 0};
  prefab->build = [](GameObject& root) { root.AddComponent<CoinBurst>(); };
  return prefab;
}

void RegisterLinesContent(engine::Assets& assets) { assets.Register<engine::Prefab>(kCoinEffect, CoinEffectPrefab()); }

engine::PrefabRef LinesGamePrefab(bool hexagonal) {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = hexagonal ? "LinesHexagonal" : "Lines";
  prefab->rect.Stretch();
  prefab->build = [hexagonal](GameObject& root) { BuildLinesGame(root, hexagonal); };
  return prefab;
}

}  // namespace numbricks::content
