#include "games/lines/catalogue_entry.h"

#include <cmath>
#include <memory>

#include "board/numbered_brick.h"
#include "games/template/board_template.h"
#include "games/template/brick_prefab.h"
#include "games/template/picture_once.h"
#include "art/sprites.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/screen_style.h"
#include "games/lines/lines_auto_player.h"
#include "games/lines/game_controller.h"
#include "games/lines/game_controller_hexagonal.h"
#include "games/lines/lines_sounds.h"
#include "games/lines/no_path_warning.h"
#include "themes/set_theme_color.h"

namespace numbricks {
namespace {

using engine::AnimationClip;
using engine::AnimationPose;
using engine::GameObject;
using engine::Vec2;

constexpr Coords kBoardCells{9, 9};
constexpr const engine::ui::ScreenStyle::Canvas& kCanvas = engine::ui::kScreenStyle.canvas;
constexpr float kBoardCentreX = kCanvas.CentreX();
constexpr float kBoardCentreY = 880;
constexpr float kBoardHeight = 960;
// Hexagons are flat-topped: columns step by three quarters of a hexagon's
// width and rows by its height, so a regular hexagon needs a narrower board.
constexpr float kHexagonRatio = 0.8660254f;  // height / width of a regular hexagon
constexpr float kBrickShare = 0.9f;          // brick size as a share of the cell; the rest is the gap
// A merge drops a coin this often: with the other games' chances, ordinary
// play earns the cheapest coin theme within a quarter of an hour in every
// game (bench/coin_pace_bench).
constexpr float kCoinProbability = 0.8f;
constexpr float kPreviewCentreY = 1432;
constexpr Vec2 kPreviewSize{640, 104};
constexpr float kPreviewSpacing = 24;
// The "No way there" pill over the middle of the board.
constexpr Vec2 kWarningSize{640, 128};
constexpr float kWarningShade = 0.9f;
// The game-over pose: small enough that the raised board stays under the
// preview row and leaves room for the game-over card below it.
constexpr BoardPose kMiddlePose{0.7f, {0, 136}};
// Behind a view opened over the board.
constexpr BoardPose kSmallPose{0.6f, {0, 120}};
// The board and its preview row, which the field blocker covers at game over.
constexpr engine::Rect kPlayArea{0, 400, kCanvas.Width(), 1084};
// Under the raised board, above the navigation.
constexpr Vec2 kGameOverCard{kCanvas.CentreX(), 524};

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

// The hexagon picture for bricks and cells of a w x h rectangle.
BrickLook HexagonLook(Vec2 size) {
  const int width = static_cast<int>(std::lround(size.x));
  return [hexagon = PictureOnce([width] { return art::HexagonSprite(width); })](engine::ui::Image& image) mutable {
    image.sprite = hexagon.Get();
    image.type = engine::ui::Image::Type::Simple;
    // Neighbouring columns' rectangles overlap; the drawn hexagon decides.
    image.alphaHitTestMinimumThreshold = 0.5f;
  };
}

// A template laid out for the w x h rectangle of a hexagon.
engine::PrefabRef Resized(engine::PrefabRef square, Vec2 size) {
  auto prefab = std::make_shared<engine::Prefab>(*square);
  prefab->rect.sizeDelta = size;
  return prefab;
}

struct BoardShape {
  Vec2 boardSize;
  Vec2 frameSize;  // the card behind the cells
  engine::PrefabRef brick;
  engine::PrefabRef cell;
  Vec2 cellBox;  // what a cell's shape fills: the keys' cursor outlines it

  GameLayout Layout() const {
    GameLayout layout;
    layout.board = {kBoardCentreX - frameSize.x / 2, kBoardCentreY - frameSize.y / 2, frameSize.x, frameSize.y};
    layout.middle = kMiddlePose;
    layout.small = kSmallPose;
    layout.fieldBlocker = kPlayArea;
    layout.gameOverCard = kGameOverCard;
    return layout;
  }
};

BoardShape SquareShape() {
  const float cell = kBoardHeight / static_cast<float>(kBoardCells.y);
  const Vec2 board{kBoardHeight, kBoardHeight};
  return {board, board + Vec2{2, 2} * kBoardFramePadding, BrickPrefab(cell * kBrickShare), EmptyCellPrefab(cell * kBrickShare),
          {cell, cell}};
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
  return {board, board + Vec2{2 * (overhang + kBoardFramePadding), 2 * kBoardFramePadding},
          Resized(BrickPrefab(size.y, HexagonLook(size)), size),
          Resized(EmptyCellPrefab(size.y, HexagonLook(size)), size),
          {hexWidth, rowHeight}};
}

void BuildWarning(GameObject& root, GameController& game) {
  // A pill in the theme's ink with the words in its background colour: dark
  // on light themes, light on dark ones, and readable over any bricks.
  GameObject& warning = PlacedChild(root, "NoPathWarning", {kBoardCentreX, kBoardCentreY}, kWarningSize);
  auto& backdrop = warning.AddComponent<engine::ui::Image>();
  constexpr const engine::ui::ScreenStyle::Radii& kRadii = engine::ui::kScreenStyle.radii;
  backdrop.sprite = art::RoundedRectSprite(kRadii.warning * kRadii.spriteWidth, kRadii.warning);
  backdrop.type = engine::ui::Image::Type::Sliced;
  backdrop.color.a = kWarningShade;
  backdrop.raycastTarget = false;
  auto& backdropColour = warning.AddComponent<SetThemeColor>();
  backdropColour.colorType = SetThemeColor::ColorType::Text;
  backdropColour.setAlpha = false;

  GameObject& label = warning.GetScene().CreateObject("Text", &warning);
  label.rect.Stretch();
  auto& text = label.AddComponent<engine::ui::Text>();
  text.text = "No way there";
  text.fontSize = engine::ui::kScreenStyle.fonts.warning;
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
  game.coinProbability = kCoinProbability;
  game.brickPrefab = shape.brick;
  game.emptyBrickPrefab = shape.cell;
  BuildBoard(root, game, shape.Layout(), shape.boardSize);

  GameObject& preview = PlacedChild(root, "NextBricks", {kBoardCentreX, kPreviewCentreY}, kPreviewSize);
  preview.AddComponent<engine::ui::LayoutGroup>().spacing = kPreviewSpacing;
  game.nextBricksParent = &preview;

  game.clickSfx = &AddSound(root, "ClickSfx", "Click", 0.95f, 1.05f);
  game.landingSfx = &AddSound(root, "LandingSfx", "Landing", 0.9f, 1.1f);
  game.mergingSfx = &AddSound(root, "MergingSfx", "Merging", 1.0f, 1.15f);

  BuildWarning(root, game);
  // On hexagons the cursor rings the whole hexagon, as the square frame
  // takes the whole square cell, with a line as wide.
  const int line = static_cast<int>(std::lround(engine::ui::kScreenStyle.controls.cursorLine));
  AddBoardCursor(root, game, shape.cellBox,
                 hexagonal ? art::HexagonRingSprite(static_cast<int>(std::lround(shape.cellBox.x)), line) : nullptr);
}

engine::PrefabRef LinesGamePrefab(bool hexagonal, const char* id) {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = id;
  prefab->rect.Stretch();
  prefab->build = [hexagonal](GameObject& root) { BuildLinesGame(root, hexagonal); };
  return prefab;
}

// Both boards' entry: all they differ in is the board and the how-to's last line.
GamePreset LinesPreset(const char* id, const char* shownName, bool hexagonal, const char* lastRule) {
  GamePreset game{id,
                  shownName,
                  {PriceType::Coins, 0},
                  LinesGamePrefab(hexagonal, id),
                  RecordKindOf<GameStateLines>(),
                  (hexagonal ? HexagonalShape() : SquareShape()).Layout()};
  game.howTo = {{"Tap a brick, then a free cell.", "Four equal numbers that touch merge.", lastRule},
                {2, 2, 2, 2},
                8,
                &GameController::ColorIndexOf};
  game.registerAssets = &RegisterLinesAssets;
  game.autoPlayer = &MakeLinesAutoPlayer;
  // A look over the board, a click on a brick and one on a cell, then the journey.
  game.humanSecondsPerMove = 5.0;
  return game;
}

}  // namespace

GamePreset LinesGame() { return LinesPreset("Lines", "Lines", false, "No merge: three new bricks arrive."); }

GamePreset LinesHexagonalGame() {
  return LinesPreset("LinesHexagonal", "Hex Lines", true, "Every hexagon has six neighbours.");
}

}  // namespace numbricks
