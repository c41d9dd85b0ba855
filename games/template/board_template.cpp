/*
 * Builds the parts a board game's template is put together from: the card and the board with its
 * poses, the cell cursor, the sound players and the shared effect prefabs. BuildBoard links the
 * board and its animator into the game, and AddBoardCursor reads that link, so the board has to be
 * built first. Colours come from SetThemeColor components rather than from values set here.
 */
#include "games/template/board_template.h"

#include <memory>

#include "games/template/coin_burst.h"
#include "games/template/follow_transform.h"
#include "games/template/score_gain.h"
#include "art/sprites.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_style.h"
#include "games/common/coin_effect.h"
#include "themes/set_theme_color.h"

namespace numbricks {
namespace {

using engine::AnimationClip;
using engine::AnimationPose;
using engine::GameObject;
using engine::Vec2;

constexpr const engine::ui::ScreenStyle::Radii& kRadii = engine::ui::kScreenStyle.radii;
constexpr float kToBig = 0.25f;
constexpr float kToMiddle = 0.3f;
constexpr float kToSmall = 0.3f;

// Eases from whatever pose the board is in when the clip starts, so a change of pose halfway
// through another does not jump. Scaling from 1 to 0.7 in 0.3 s, at t = 0.15 the cubic ease gives
// u = 0.875 and a scale of 0.7375. Only the x scale of the starting pose is read, as the poses
// scale both axes alike.
AnimationClip PoseClip(const BoardPose& to, float length) {
  AnimationClip clip;
  clip.length = length;
  clip.sampleFrom = [to, length](float t, const AnimationPose& from) {
    const float u = engine::easing::OutCubic(engine::mathf::Clamp01(t / length));
    AnimationPose pose;
    const float s = from.scale.x + (to.scale - from.scale.x) * u;
    pose.scale = {s, s};
    pose.offset = Vec2::Lerp(from.offset, to.offset, u);
    return pose;
  };
  return clip;
}

}  // namespace

engine::AnimatorControllerRef BoardPoseController(const GameLayout& layout) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {
      {BoardPoses::kBig, PoseClip({}, kToBig), ""},
      {BoardPoses::kMiddle, PoseClip(layout.middle, kToMiddle), ""},
      {BoardPoses::kSmall, PoseClip(layout.small, kToSmall), ""},
  };
  // Each trigger carries the name of the state it leads to, so one BoardPoses constant serves for
  // both.
  for (const char* trigger : {BoardPoses::kBig, BoardPoses::kMiddle, BoardPoses::kSmall})
    controller->triggers[trigger] = trigger;
  return controller;
}

// Both anchors sit on one corner of the parent, so position is measured from that corner and
// sizeDelta is the child's actual size, whatever the size of the parent.
GameObject& PlacedChild(GameObject& parent, const char* name, Vec2 position, Vec2 size) {
  GameObject& child = parent.GetScene().CreateObject(name, &parent);
  child.rect.SetAnchors({0, 0});
  child.rect.anchoredPosition = position;
  child.rect.sizeDelta = size;
  return child;
}

// The card takes its size from layout.board, which includes the frame's padding, while boardSize
// covers the cells alone; both share one centre.
BoardParts BuildBoard(GameObject& root, BaseGameController& game, const GameLayout& layout, Vec2 boardSize) {
  const Vec2 centre = layout.board.Center();
  // The card is a sibling made first, so every cell draws over it; it
  // follows the board's poses.
  GameObject& frame = PlacedChild(root, "BoardFrame", centre, layout.board.Size());
  auto& frameImage = frame.AddComponent<engine::ui::Image>();
  // Sliced drawing keeps the corners at their radius while the middle stretches, so a small sprite
  // fits a card of any size.
  frameImage.sprite = art::RoundedRectSprite(kRadii.boardFrame * kRadii.spriteWidth, kRadii.boardFrame);
  frameImage.type = engine::ui::Image::Type::Sliced;
  frameImage.raycastTarget = false;
  frame.AddComponent<SetThemeColor>().colorType = SetThemeColor::ColorType::Field;

  GameObject& board = PlacedChild(root, "Board", centre, boardSize);
  // Added only now because the board it follows has to exist, though the card had to be created
  // before it.
  frame.AddComponent<FollowTransform>().target = &board;
  auto& animator = board.AddComponent<engine::Animator>();
  animator.controller = BoardPoseController(layout);
  // The selector plays the poses while the game is paused.
  animator.unscaledTime = true;
  game.fieldTransform = &board;
  game.fieldAnimator = &animator;
  return {&frame, &board};
}

namespace {

// A part of the cursor: ink of the theme, never in the way of a tap.
engine::ui::Image& CursorInk(GameObject& part) {
  auto& image = part.AddComponent<engine::ui::Image>();
  image.raycastTarget = false;
  part.AddComponent<SetThemeColor>().colorType = SetThemeColor::ColorType::Text;
  return image;
}

}  // namespace

BoardCursor& AddBoardCursor(GameObject& root, BrickGame& game, Vec2 cellSize, engine::ui::SpriteRef outline) {
  constexpr float kLine = engine::ui::kScreenStyle.controls.cursorLine;
  GameObject* board = game.fieldTransform.Get();
  // As a child of the board the cursor shrinks and moves with its poses; under the root, the
  // fallback, it would stay behind.
  GameObject& marker = PlacedChild(board ? *board : root, "Cursor", {0, 0}, cellSize);
  if (outline) {
    CursorInk(marker).sprite = std::move(outline);
  } else {
    // Without an outline sprite the cursor is four bars lying just inside the cell. In a cell 192
    // wide, a line of 4 would put the right bar's centre at 94, covering 92 to 96, which ends
    // exactly on the cell's edge.
    const struct {
      const char* name;
      Vec2 centre;
      Vec2 size;
    } edges[] = {
        {"Top", {0, (cellSize.y - kLine) / 2}, {cellSize.x, kLine}},
        {"Bottom", {0, -(cellSize.y - kLine) / 2}, {cellSize.x, kLine}},
        {"Left", {-(cellSize.x - kLine) / 2, 0}, {kLine, cellSize.y}},
        {"Right", {(cellSize.x - kLine) / 2, 0}, {kLine, cellSize.y}},
    };
    for (const auto& edge : edges) {
      GameObject& part = marker.GetScene().CreateObject(edge.name, &marker);
      part.rect.anchoredPosition = edge.centre;
      part.rect.sizeDelta = edge.size;
      CursorInk(part);
    }
  }
  auto& cursor = root.AddComponent<BoardCursor>();
  cursor.game = &game;
  cursor.marker = &marker;
  return cursor;
}

PlaySfx& AddSound(GameObject& parent, const char* name, const char* clip, float minPitch, float maxPitch) {
  auto& sfx = PlacedChild(parent, name, {0, 0}, {0, 0}).AddComponent<PlaySfx>();
  // The clip is looked up by name, so it has to match the name the sound was registered under.
  sfx.source.clip = parent.GetScene().GetRuntime().GetAssets().Load<engine::AudioClip>(clip);
  sfx.minPitch = minPitch;
  sfx.maxPitch = maxPitch;
  sfx.playOnAwake = false;
  return sfx;
}

engine::PrefabRef CoinEffectPrefab() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = kCoinEffect;
  prefab->rect.sizeDelta = {0, 0};
  prefab->build = [](GameObject& root) { root.AddComponent<CoinBurst>(); };
  return prefab;
}

// Both effects are registered under the constants that name them, so a game can load them without
// depending on how they are built.
void RegisterGameAssets(engine::Assets& assets) {
  assets.Register<engine::Prefab>(kCoinEffect, CoinEffectPrefab());
  assets.Register<engine::Prefab>(kScoreGainEffect, ScoreGainPrefab());
}

}  // namespace numbricks
