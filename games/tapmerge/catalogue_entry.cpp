#include "games/tapmerge/catalogue_entry.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "board/numbered_brick.h"
#include "games/template/board_template.h"
#include "games/template/brick_prefab.h"
#include "art/sound_recipes.h"
#include "art/synth.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/screen_style.h"
#include "games/tapmerge/tap_merge_auto_player.h"
#include "games/tapmerge/game_controller_tap_merge.h"

namespace numbricks {
namespace {

using engine::AnimationClip;
using engine::AnimationPose;
using engine::GameObject;
using engine::Vec2;

constexpr const char* kId = "TapMerge";

constexpr Coords kBoardCells{5, 5};
constexpr const engine::ui::ScreenStyle::Canvas& kCanvas = engine::ui::kScreenStyle.canvas;
constexpr float kBoardCentreX = kCanvas.CentreX();
constexpr float kBoardCentreY = 880;
constexpr float kBoardSide = 960;
constexpr float kBrickShare = 0.9f;  // brick size as a share of the cell; the rest is the gap
// One cell of a group's travel, and the fall of the columns.
constexpr float kStepDuration = 0.075f;
// New bricks come from above the board in one go, whatever the distance.
constexpr float kDropDuration = 0.2f;
constexpr float kCoinProbability = 0.25f;
// The game-over pose: small enough to leave room for the game-over card below.
constexpr BoardPose kMiddlePose{0.7f, {0, 136}};
// Behind a view opened over the board.
constexpr BoardPose kSmallPose{0.6f, {0, 120}};
// The board, which the field blocker covers at game over.
constexpr engine::Rect kPlayArea{0, 400, kCanvas.Width(), 1000};
// Under the raised board, above the navigation.
constexpr Vec2 kGameOverCard{kCanvas.CentreX(), 524};

// ----------------------------------------------------------------- sounds

// A merge: a bubble that pops upward, with a bright ring after it.
std::vector<float> Pop() {
  art::Synth s(0.24f);
  s.Add({0, 0.11f, 360, 820, 1.0f, 20, 0.002f});
  s.Add({0, 0.11f, 720, 1640, 0.25f, 28, 0.002f});
  art::AddChime(s, 0.06f, 0.18f, 1568, 0.5f, 15);
  return std::move(s).Finish(0.55f);
}

// Bricks touching down: a short wooden knock.
std::vector<float> Drop() {
  art::Synth s(0.15f);
  s.Add({0, 0.15f, 280, 130, 1.0f, 28, 0.003f});
  s.Add({0, 0.08f, 560, 260, 0.3f, 45, 0.003f});
  s.AddNoise(0, 0.025f, 0.3f, 110, 0.85f);
  return std::move(s).Finish(0.5f);
}

// A tap with nothing to merge: two soft low blips, the second lower.
std::vector<float> Refused() {
  art::Synth s(0.23f);
  s.Add({0, 0.08f, 340, 320, 1.0f, 18, 0.004f});
  s.Add({0, 0.08f, 680, 640, 0.2f, 30, 0.004f});
  s.Add({0.11f, 0.12f, 270, 240, 1.0f, 16, 0.004f});
  s.Add({0.11f, 0.12f, 540, 480, 0.2f, 28, 0.004f});
  return std::move(s).Finish(0.42f);
}

constexpr std::array kSounds{
    art::SoundRecipe{"TapMergePop", &Pop},
    art::SoundRecipe{"TapMergeDrop", &Drop},
    art::SoundRecipe{"TapMergeRefused", &Refused},
};

constexpr auto kSoundNames = art::RecipeNames(kSounds);

// ----------------------------------------------------------------- the brick

// A quick head shake, tilting left and right and settling, a little smaller
// as if pressed. Only rotation and scale, never the position, so a move that
// starts during the shake is not thrown off.
AnimationClip ShakeClip() {
  constexpr float kLength = 0.32f;
  constexpr float kDegrees = 9;
  constexpr float kSwings = 3;
  AnimationClip clip;
  clip.length = kLength;
  clip.sample = [](float t) {
    const float u = engine::mathf::Clamp01(t / kLength);
    AnimationPose pose;
    pose.rotation = kDegrees * (1 - u) * std::sin(u * kSwings * 2 * std::numbers::pi_v<float>);
    const float press = 1 - 0.06f * std::sin(u * std::numbers::pi_v<float>);
    pose.scale = {press, press};
    return pose;
  };
  return clip;
}

engine::AnimatorControllerRef TapMergeBrickAnimator() {
  auto controller = std::make_shared<engine::AnimatorController>(*BrickAnimatorController());
  controller->states.push_back({GameControllerTapMerge::kRefusedTrigger, ShakeClip(), "Default"});
  controller->triggers[GameControllerTapMerge::kRefusedTrigger] = GameControllerTapMerge::kRefusedTrigger;
  return controller;
}

// The shared numbered brick with the shake and this game's move duration.
engine::PrefabRef TapMergeBrickPrefab(float size) {
  engine::PrefabRef base = BrickPrefab(size);
  auto prefab = std::make_shared<engine::Prefab>(*base);
  auto controller = TapMergeBrickAnimator();
  prefab->build = [base, controller](GameObject& root) {
    base->build(root);
    if (auto* animator = root.GetComponent<engine::Animator>()) animator->controller = controller;
    if (auto* brick = root.GetComponent<NumberedBrick>()) brick->moveDuration = kStepDuration;
  };
  return prefab;
}

// ----------------------------------------------------------------- the template

GameLayout Layout() {
  const Vec2 card = Vec2{kBoardSide, kBoardSide} + Vec2{2, 2} * kBoardFramePadding;
  GameLayout layout;
  layout.board = {kBoardCentreX - card.x / 2, kBoardCentreY - card.y / 2, card.x, card.y};
  layout.middle = kMiddlePose;
  layout.small = kSmallPose;
  layout.fieldBlocker = kPlayArea;
  layout.gameOverCard = kGameOverCard;
  return layout;
}

void BuildTapMergeGame(GameObject& root) {
  root.rect.Stretch();
  auto& game = root.AddComponent<GameControllerTapMerge>();
  const float cell = kBoardSide / static_cast<float>(kBoardCells.x);
  game.bricksCount = kBoardCells;
  game.coinProbability = kCoinProbability;
  game.dropDuration = kDropDuration;
  game.brickPrefab = TapMergeBrickPrefab(cell * kBrickShare);
  const BoardParts board = BuildBoard(root, game, Layout(), {kBoardSide, kBoardSide});
  // New bricks start above the board: only the part of them inside it shows
  // (and takes taps). A merging brick's pop at the edge stays inside the gap.
  board.board->AddComponent<engine::ui::RectMask>();

  game.mergingSfx = &AddSound(root, "MergingSfx", "TapMergePop", 0.95f, 1.12f);
  PlaySfx& settle = AddSound(root, "LandingSfx", "TapMergeDrop", 0.8f, 0.9f);
  settle.source.volume = 0.6f;
  game.landingSfx = &settle;
  game.dropSfx = &AddSound(root, "DropSfx", "TapMergeDrop", 1.0f, 1.1f);
  game.refusedSfx = &AddSound(root, "RefusedSfx", "TapMergeRefused", 0.97f, 1.03f);
  game.coinSfx = &AddSound(root, "CoinSfx", "Coin", 1.0f, 1.0f);
  AddBoardCursor(root, game, {cell, cell});
}

engine::PrefabRef TapMergeGamePrefab() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = kId;
  prefab->rect.Stretch();
  prefab->build = [](GameObject& root) { BuildTapMergeGame(root); };
  return prefab;
}

}  // namespace

std::span<const std::string_view> TapMergeSoundNames() { return kSoundNames; }

void RegisterTapMergeAssets(engine::Assets& assets) { art::RegisterRecipes(assets, kSounds); }

GamePreset TapMergeGame() {
  GamePreset game{kId, "Tap Merge", {PriceType::Coins, 0}, TapMergeGamePrefab(), RecordKindOf<GameState>(), Layout(),
                  &RegisterTapMergeAssets};
  game.howTo = {{"Tap a brick that touches an equal one.", "The group merges into it, one higher.",
                 "No equal neighbours left: game over."},
                {2, 2, 2, 2},
                3,
                &GameControllerTapMerge::ColorIndexOf};
  game.autoPlayer = &MakeTapMergeAutoPlayer;
  // A tap is quick, but the falls take a moment to read.
  game.humanSecondsPerMove = 2.5;
  return game;
}

}  // namespace numbricks
