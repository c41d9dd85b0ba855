#include "games/fallingbricks/catalogue_entry.h"

#include <memory>
#include <vector>

#include "games/template/board_template.h"
#include "games/template/brick_prefab.h"
#include "art/synth.h"
#include "games/template/widgets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_style.h"
#include "games/fallingbricks/falling_bricks_auto_player.h"
#include "games/fallingbricks/game_controller_falling_bricks.h"
#include "games/fallingbricks/input/pointer_input_controller.h"
#include "games/fallingbricks/input/standalone_input_controller.h"
#include "games/fallingbricks/input/tap_input_controller.h"
#include "progress/game_state.h"

namespace numbricks {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* kId = "FallingBricks";
constexpr const char* kLandingClip = "FallingBricksLanding";
constexpr const char* kMergingClip = "FallingBricksMerging";

constexpr Coords kBoardCells{5, 7};
constexpr float kCell = 136;
constexpr float kBrickShare = 0.9f;  // brick size as a share of the cell; the rest is the gap
constexpr const engine::ui::ScreenStyle::Canvas& kCanvas = engine::ui::kScreenStyle.canvas;
constexpr Vec2 kBoardCentre{kCanvas.CentreX(), 880};
constexpr Vec2 kBoardSize{kCell * kBoardCells.x, kCell * kBoardCells.y};
// Rows per second: on its own, and dropped.
constexpr float kSpeed = 1.0f;
constexpr float kFallSpeed = 25.0f;
constexpr float kGhostAlpha = 0.28f;
// A merge drops a coin this often: with the other games' chances, ordinary
// play earns the cheapest coin theme within a quarter of an hour in every
// game (bench/coin_pace_bench).
constexpr float kCoinProbability = 0.5f;

// The preview card above the board: "Next" and the brick, a little smaller
// than on the board.
constexpr Vec2 kPreviewCentre{kCanvas.CentreX(), 1432};
constexpr Vec2 kPreviewSize{300, 104};
constexpr float kPreviewScale = 0.7f;
constexpr float kPreviewCaptionX = -62;
constexpr Vec2 kPreviewCaption{150, 60};
constexpr float kPreviewBrickX = 78;

// The game-over pose and the pose behind a view, as the lines board has them.
constexpr BoardPose kMiddlePose{0.7f, {0, 136}};
constexpr BoardPose kSmallPose{0.6f, {0, 120}};
// The board, the preview and the swipe area around them.
constexpr engine::Rect kPlayArea{0, 392, kCanvas.Width(), 1098};
constexpr Vec2 kGameOverCard{kCanvas.CentreX(), 524};

// Swipes and drags, in screen pixels.
constexpr float kSwipeThreshold = 20;
constexpr float kMoveThreshold = 80;

GameLayout Layout() {
  GameLayout layout;
  const Vec2 frame = kBoardSize + Vec2{2, 2} * kBoardFramePadding;
  layout.board = {kBoardCentre.x - frame.x / 2, kBoardCentre.y - frame.y / 2, frame.x, frame.y};
  layout.middle = kMiddlePose;
  layout.small = kSmallPose;
  layout.fieldBlocker = kPlayArea;
  layout.gameOverCard = kGameOverCard;
  return layout;
}

// ----------------------------------------------------------------- sounds

// A brick coming to rest: a short wooden knock, higher than the lines game's.
std::vector<float> Landing() {
  art::Synth s(0.16f);
  s.Add({0, 0.16f, 240, 95, 1.0f, 26, 0.003f});
  s.Add({0, 0.08f, 720, 300, 0.22f, 60, 0.002f});
  s.AddNoise(0, 0.03f, 0.35f, 110, 0.85f);
  return std::move(s).Finish(0.65f);
}

// Bricks joining: three quick notes climbing a major triad.
std::vector<float> Merging() {
  art::Synth s(0.42f);
  art::AddChime(s, 0, 0.18f, 783.99f, 0.7f, 16);
  AddChime(s, 0.07f, 0.2f, 987.77f, 0.8f, 14);
  AddChime(s, 0.14f, 0.28f, 1174.66f, 1.0f, 10);
  return std::move(s).Finish(0.55f);
}

// ----------------------------------------------------------------- templates

// Bricks that let the strips under them take the touches.
engine::PrefabRef BoardBrickPrefab() {
  auto base = BrickPrefab(kCell * kBrickShare);
  auto prefab = std::make_shared<engine::Prefab>(*base);
  prefab->build = [base](GameObject& root) {
    base->build(root);
    if (auto* image = root.GetComponent<engine::ui::Image>()) image->raycastTarget = false;
  };
  return prefab;
}

// One column strip: the theme's empty-cell colour, whose alpha the game sets
// per column.
engine::PrefabRef ColumnPrefab() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = "Column";
  prefab->build = [](GameObject& root) {
    root.AddComponent<engine::ui::Image>();
    Theme(root, ColorType::Empty, 0, 1.0f);
  };
  return prefab;
}

// Swipes anywhere around the board: a hit area that draws nothing, under
// the board so that touches on the board reach the column strips.
void BuildSwipeArea(GameObject& root) {
  GameObject& area = PlacedChild(root, "SwipeArea", kPlayArea.Center(), kPlayArea.Size());
  area.AddComponent<engine::ui::Image>().color.a = 0;
  area.AddComponent<engine::ui::CanvasGroup>().alpha = 0;
  auto& swipes = area.AddComponent<PointerInputController>();
  swipes.swipeThreshold = kSwipeThreshold;
  swipes.moveThreshold = kMoveThreshold;
}

GameObject& BuildPreview(GameObject& root) {
  GameObject& card = PlacedChild(root, "NextBrick", kPreviewCentre, kPreviewSize);
  const engine::ui::ScreenStyle& style = engine::ui::kScreenStyle;
  Card(card, ColorType::Field, -1, style.radii.smallCard);
  Caption(card, "Caption", {{kPreviewCaptionX, 0}, kPreviewCaption}, "NEXT", style.fonts.body, true, ColorType::Text,
          style.shades.caption);
  GameObject& point = Node(card, "Point", {{kPreviewBrickX, 0}, {kCell, kCell}});
  point.rect.localScale = {kPreviewScale, kPreviewScale};
  return point;
}

void BuildFallingBricksGame(GameObject& root) {
  root.rect.Stretch();
  auto& game = root.AddComponent<GameControllerFallingBricks>();
  root.AddComponent<StandaloneInputController>();
  game.bricksCount = kBoardCells;
  game.coinProbability = kCoinProbability;
  game.speed = kSpeed;
  game.fallSpeed = kFallSpeed;
  game.ghostAlpha = kGhostAlpha;
  game.brickPrefab = BoardBrickPrefab();
  game.columnPrefab = ColumnPrefab();
  game.spawnColumns = true;

  BuildSwipeArea(root);
  const BoardParts board = BuildBoard(root, game, Layout(), kBoardSize);
  // The strips lie under every brick: the board's first child.
  GameObject& columns = root.GetScene().CreateObject("Columns", board.board);
  columns.rect.Stretch();
  columns.AddComponent<TapInputController>();
  game.columnsParent = &columns;

  game.nextBrickPoint = &BuildPreview(root);
  game.landingSfx = &AddSound(root, "LandingSfx", kLandingClip, 0.92f, 1.08f);
  game.mergingSfx = &AddSound(root, "MergingSfx", kMergingClip, 1.0f, 1.12f);
}

engine::PrefabRef FallingBricksPrefab() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = kId;
  prefab->rect.Stretch();
  prefab->build = [](GameObject& root) { BuildFallingBricksGame(root); };
  return prefab;
}

}  // namespace

void RegisterFallingBricksAssets(engine::Assets& assets) {
  assets.Register<engine::AudioClip>(kLandingClip, art::SynthClip(kLandingClip, &Landing));
  assets.Register<engine::AudioClip>(kMergingClip, art::SynthClip(kMergingClip, &Merging));
}

GamePreset FallingBricksGame() {
  GamePreset preset{kId,     "Falling Bricks", {PriceType::Coins, 0}, FallingBricksPrefab(), RecordKindOf<GameStateFallingBricks>(),
                    Layout(), &RegisterFallingBricksAssets};
  // The brick falls on its own: a player who looks away finds it paused.
  preset.pausesWhenUnfocused = true;
  preset.autoPlayer = &MakeFallingBricksAutoPlayer;
  // Aiming the brick, then its drop.
  preset.humanSecondsPerMove = 3.0;
  // The next brick and the falling one are kept beside the board. The
  // falling brick counts by its number only: a sideways step is saved with
  // the next fall step, not at once.
  preset.savedLook.shown = [](const BaseGameController& controller) {
    const auto& game = dynamic_cast<const GameControllerFallingBricks&>(controller);
    SavedLook look;
    for (int x = 0; x < game.bricksCount.x; ++x)
      for (int y = 0; y < game.bricksCount.y; ++y) {
        const NumberedBrick* brick = game.BrickAt({x, y});
        look.cells.push_back(brick && Coords{x, y} != game.CurrentBrickCell() ? brick->Number() : 0);
      }
    const NumberedBrick* current = game.BrickAt(game.CurrentBrickCell());
    look.more = {game.NextBrick() ? game.NextBrick()->Number() : 0, current ? current->Number() : 0};
    return look;
  };
  preset.savedLook.stored = [](const nlohmann::json& record, Coords size) {
    const auto& at = record.value("currentBrick", nlohmann::json::object());
    const Coords current{at.value("x", 0), at.value("y", 0)};
    SavedLook look;
    int falling = 0;
    const auto& field = record.value("field", nlohmann::json::array());
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y) {
        const int number = field[static_cast<std::size_t>(x * size.y + y)].get<int>();
        if (Coords{x, y} == current) falling = number;
        look.cells.push_back(Coords{x, y} == current ? 0 : number);
      }
    look.more = {record.value("nextBrick", 0), falling};
    return look;
  };
  // Three 2s make an 8: a group of three counts as four.
  preset.howTo = {{"Touch a column, or steer with the arrows.", "Lift the finger, or press Down, to drop.",
                   "Equal bricks that touch merge."},
                  {2, 2, 2},
                  8,
                  &GameControllerFallingBricks::ColorIndexOf};
  return preset;
}

}  // namespace numbricks
