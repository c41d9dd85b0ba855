#include "games/blocks/catalogue_entry.h"

#include <array>
#include <functional>
#include <string>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "board/numbered_brick.h"
#include "games/template/board_template.h"
#include "games/template/brick_prefab.h"
#include "art/sprites.h"
#include "art/synth.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/input/back_key_claim.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_style.h"
#include "games/blocks/blocks_auto_player.h"
#include "games/blocks/figure_controller.h"
#include "games/blocks/figure_keys.h"
#include "games/blocks/game_controller_blocks.h"
#include "games/blocks/landing_preview.h"

namespace numbricks {
namespace {

using engine::AnimationClip;
using engine::AnimationPose;
using engine::GameObject;
using engine::Vec2;

constexpr const char* kId = "Blocks";
constexpr const char* kLandingClip = "BlocksLanding";
constexpr const char* kClearClip = "BlocksClear";
constexpr const char* kRefusedClip = "BlocksRefused";

constexpr Coords kBoardCells{10, 10};
constexpr float kCell = 84;
constexpr float kBrickShare = 0.92f;  // brick size as a share of the cell; the rest is the gap
constexpr float kCornerShare = 0.18f;  // a brick's corner radius as a share of its side
constexpr Vec2 kBoardSize{kCell * kBoardCells.x, kCell * kBoardCells.y};
constexpr float kBoardTop = 1490;  // the card's top edge, under the score cards
constexpr const engine::ui::ScreenStyle::Canvas& kCanvas = engine::ui::kScreenStyle.canvas;
constexpr Vec2 kBoardCentre{kCanvas.CentreX(), kBoardTop - kBoardSize.y / 2 - kBoardFramePadding};

// Three slots of four by four cells, at rest at half size in a row under the board.
constexpr float kSlotSide = 4 * kCell;
constexpr float kSlotRestScale = 0.5f;
constexpr float kSlotRowY = 518;
// The middles of the canvas's thirds.
constexpr std::array<float, 3> kSlotXs{kCanvas.Width() / 6, kCanvas.CentreX(), kCanvas.Width() * 5 / 6};
// Presses a little beside a small figure still pick it up.
constexpr float kGripShare = 1.25f;
// A held figure's lowest brick floats this far above the pointer, clear of a fingertip.
constexpr float kLift = 1.6f * kCell;
constexpr float kDimmedAlpha = 0.3f;

constexpr float kCoinProbability = 0.3f;

// The game-over pose lifts the board so the game-over card fits between the
// board and the slots, which stay in view with the figures that fit nowhere.
constexpr BoardPose kMiddlePose{0.62f, {0, 170}};
constexpr BoardPose kSmallPose{0.6f, {0, 140}};
// The board and the slots, which the field blocker covers at game over.
constexpr engine::Rect kPlayArea{0, 400, kCanvas.Width(), 1100};
constexpr Vec2 kGameOverCard{kCanvas.CentreX(), 760};

constexpr float kPi = std::numbers::pi_v<float>;

// ----------------------------------------------------------------- the brick

AnimationClip Clip(float length, bool loop, std::function<AnimationPose(float)> sample) {
  AnimationClip clip;
  clip.length = length;
  clip.loop = loop;
  clip.sample = std::move(sample);
  return clip;
}

AnimationPose ScalePose(float s, float alpha = 1) {
  AnimationPose pose;
  pose.scale = {s, s};
  pose.alpha = alpha;
  return pose;
}

// Settling into place: pressed in a little and back.
AnimationClip LandClip() {
  constexpr float kLength = 0.18f;
  return Clip(kLength, false, [](float t) {
            return ScalePose(1 - 0.1f * std::sin(engine::mathf::Clamp01(t / kLength) * kPi));
          });
}

// Clearing: a short swell, then shrinking away while it fades; gone by the
// time the game destroys it.
AnimationClip ClearClip() {
  constexpr float kSwell = 0.06f, kVanish = 0.19f;
  return Clip(kSwell + kVanish, false, [](float t) {
            if (t < kSwell) return ScalePose(1 + 0.12f * t / kSwell);
            const float u = engine::mathf::Clamp01((t - kSwell) / kVanish);
            return ScalePose(1.12f * (1 - u * u * u), 1 - u);
          });
}

// Not used by this game's rules, but every brick answers the same triggers.
AnimationClip BlinkClip() {
  constexpr float kPeriod = 0.8f;
  return Clip(kPeriod, true, [](float t) {
            const float depth = (1 - std::cos(t / kPeriod * 2 * kPi)) / 2;
            return ScalePose(1 - 0.08f * depth, 1 - 0.3f * depth);
          });
}

engine::AnimatorControllerRef BlockBrickAnimator() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {
      {"Default", Clip(0, false, [](float) { return AnimationPose{}; }), ""},
      {"Land", LandClip(), "Default"},
      {"Merge", ClearClip(), ""},
      {"Blink", BlinkClip(), ""},
      {"Appear", BrickAppearClip(), "Default"},
  };
  for (const char* trigger : {"Land", "Merge", "Blink", "Default", "Appear"}) controller->triggers[trigger] = trigger;
  return controller;
}

// A brick without a number: a rounded tile in the figure's colour (from the
// theme's table for bricks without labels) with a soft shine along its top.
engine::PrefabRef BlockBrickPrefab(float size) {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = "Brick";
  prefab->rect.pivot = {0.5f, 0.5f};
  prefab->rect.sizeDelta = {size, size};
  auto animator = BlockBrickAnimator();
  const int pixels = static_cast<int>(std::lround(size));
  prefab->build = [animator, pixels, size](GameObject& root) {
    auto& background = root.AddComponent<engine::ui::Image>();
    background.sprite = art::RoundedRectSprite(pixels, static_cast<int>(std::lround(size * kCornerShare)));
    background.type = engine::ui::Image::Type::Sliced;

    GameObject& shine = root.GetScene().CreateObject("Shine", &root);
    const float inset = size * 0.1f;
    shine.rect.anchorMin = {0, 0.62f};
    shine.rect.anchorMax = {1, 1};
    shine.rect.sizeDelta = {-2 * inset, -inset};
    shine.rect.anchoredPosition = {0, -inset / 2};
    auto& shineImage = shine.AddComponent<engine::ui::Image>();
    shineImage.sprite = art::RoundedRectSprite(pixels / 2, static_cast<int>(std::lround(size * 0.1f)));
    shineImage.type = engine::ui::Image::Type::Sliced;
    shineImage.color = {1, 1, 1, 0.22f};
    shineImage.raycastTarget = false;

    root.AddComponent<NumberedBrick>().sprite = &background;
    root.AddComponent<engine::Animator>().controller = animator;
  };
  return prefab;
}

// ----------------------------------------------------------------- sounds

// A figure set down: a short wooden knock.
std::vector<float> Landing() {
  art::Synth s(0.16f);
  s.Add({0, 0.16f, 260, 150, 1.0f, 30, 0.002f});
  s.Add({0, 0.1f, 780, 520, 0.25f, 55, 0.002f});
  s.AddNoise(0, 0.03f, 0.45f, 120, 0.8f);
  return std::move(s).Finish(0.6f);
}

// Lines clearing: a quick rising run of bell notes with a bright tail.
std::vector<float> Clear() {
  art::Synth s(0.5f);
  art::AddChime(s, 0.0f, 0.25f, 784.0f, 0.7f, 12);
  AddChime(s, 0.06f, 0.25f, 987.8f, 0.8f, 12);
  AddChime(s, 0.12f, 0.38f, 1318.5f, 1.0f, 8);
  s.AddNoise(0.0f, 0.2f, 0.08f, 14, 0.2f);
  return std::move(s).Finish(0.5f);
}

// A figure that does not fit where the keys hold it: two dull, falling knocks.
std::vector<float> Refused() {
  art::Synth s(0.2f);
  s.Add({0, 0.09f, 150, 120, 1.0f, 40, 0.002f});
  s.Add({0.09f, 0.11f, 125, 95, 0.9f, 40, 0.002f});
  s.AddNoise(0, 0.03f, 0.3f, 140, 0.9f);
  s.AddNoise(0.09f, 0.03f, 0.25f, 140, 0.9f);
  return std::move(s).Finish(0.5f);
}

void RegisterBlocksAssets(engine::Assets& assets) {
  assets.Register<engine::AudioClip>(kLandingClip, art::SynthClip(kLandingClip, &Landing));
  assets.Register<engine::AudioClip>(kClearClip, art::SynthClip(kClearClip, &Clear));
  assets.Register<engine::AudioClip>(kRefusedClip, art::SynthClip(kRefusedClip, &Refused));
}

// ----------------------------------------------------------------- the template

GameLayout Layout() {
  const Vec2 card = kBoardSize + Vec2{2, 2} * kBoardFramePadding;
  GameLayout layout;
  layout.board = {kBoardCentre.x - card.x / 2, kBoardCentre.y - card.y / 2, card.x, card.y};
  layout.middle = kMiddlePose;
  layout.small = kSmallPose;
  layout.fieldBlocker = kPlayArea;
  layout.gameOverCard = kGameOverCard;
  return layout;
}

FigureController& BuildSlot(GameObject& root, int index) {
  const std::string name = "Slot" + std::to_string(index);
  GameObject& slot = PlacedChild(root, name.c_str(), {kSlotXs[static_cast<std::size_t>(index)], kSlotRowY},
                                 {kSlotSide, kSlotSide});
  slot.rect.localScale = {kSlotRestScale, kSlotRestScale};
  GameObject& grip = slot.GetScene().CreateObject("Grip", &slot);
  grip.rect.sizeDelta = Vec2{kSlotSide, kSlotSide} * kGripShare;
  // Transparent: it only takes the presses meant for the figure.
  grip.AddComponent<engine::ui::Image>().color = {0, 0, 0, 0};
  auto& controller = slot.AddComponent<FigureController>();
  controller.verticalOffset = kLift;
  controller.dimmedAlpha = kDimmedAlpha;
  return controller;
}

void BuildBlocksGame(GameObject& root) {
  root.rect.Stretch();
  auto& game = root.AddComponent<GameControllerBlocks>();
  game.bricksCount = kBoardCells;
  game.coinProbability = kCoinProbability;
  game.brickPrefab = BlockBrickPrefab(kCell * kBrickShare);
  game.emptyBrickPrefab = EmptyCellPrefab(kCell * kBrickShare);
  const BoardParts board = BuildBoard(root, game, Layout(), kBoardSize);
  // Nothing on the board takes the pointer (figures come from the slots), so
  // hit tests skip the board's hundreds of tiles and bricks at once.
  board.board->AddComponent<engine::ui::CanvasGroup>().blocksRaycasts = false;

  GameObject& previewObject = board.board->GetScene().CreateObject("LandingPreview", board.board);
  previewObject.rect.Stretch();
  auto& preview = previewObject.AddComponent<LandingPreview>();
  const float brick = kCell * kBrickShare;
  preview.cellSprite = art::RoundedRectSprite(static_cast<int>(std::lround(brick)), static_cast<int>(std::lround(brick * kCornerShare)));
  preview.cellSize = {brick, brick};
  game.landingPreview = &preview;

  // After the board, so a held figure draws over it.
  for (int i = 0; i < static_cast<int>(kSlotXs.size()); ++i) game.figureControllers.emplace_back(&BuildSlot(root, i));

  game.landingSfx = &AddSound(root, "LandingSfx", kLandingClip, 0.92f, 1.08f);
  game.mergingSfx = &AddSound(root, "MergingSfx", kClearClip, 0.97f, 1.03f);

  auto& keys = root.AddComponent<FigureKeys>();
  keys.game = &game;
  keys.backKey = &root.AddComponent<engine::BackKeyClaim>();
  keys.refusedSfx = &AddSound(root, "RefusedSfx", kRefusedClip, 0.98f, 1.02f);
}

}  // namespace

GamePreset BlocksGame() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = kId;
  prefab->rect.Stretch();
  prefab->build = [](GameObject& root) { BuildBlocksGame(root); };
  GamePreset preset;
  preset.name = kId;
  preset.displayName = "Blocks";
  preset.price = {PriceType::Coins, 0};
  preset.gamePrefab = prefab;
  preset.recordKind = RecordKindOf<GameStateBlocks>();
  preset.layout = Layout();
  preset.registerAssets = &RegisterBlocksAssets;
  preset.autoPlayer = &MakeBlocksAutoPlayer;
  // A figure chosen, dragged and dropped.
  preset.humanSecondsPerMove = 4.0;
  // Bricks without numbers: the rules go without the picture of a merge.
  preset.howTo.rules = {"Drag a figure onto free cells.", "Full rows and columns clear.",
                        "It ends when no figure fits."};
  // The record keeps each brick's colour; the screen shows a brick or none.
  preset.savedLook.shown = [](const BaseGameController& controller) {
    const auto& game = dynamic_cast<const GameControllerBlocks&>(controller);
    SavedLook look;
    for (int x = 0; x < game.bricksCount.x; ++x)
      for (int y = 0; y < game.bricksCount.y; ++y) look.cells.push_back(game.BrickAt({x, y}) ? 1 : 0);
    return look;
  };
  preset.savedLook.stored = [](const nlohmann::json& record, Coords) {
    SavedLook look;
    for (const auto& cell : record.value("field", nlohmann::json::array())) look.cells.push_back(cell.get<int>() > 0);
    return look;
  };
  preset.howTo.keys = {{"1-3", "take a figure"}, {"arrows", "move it"}, {"Return", "places"}, {"Esc", "puts back"}};
  return preset;
}

}  // namespace numbricks
