// The main screen on a landscape window: the board beside the HUD and the
// controls, the screen arranged again when the window turns, and play by
// pointer, the views and the game-over card working there as in portrait.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "content/main_scene.h"
#include "content/screen_arrangement.h"
#include "engine/ui/screen_style.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "games/blocks/game_controller_blocks.h"
#include "progress/user_progress.h"
#include "shell/game_selector.h"
#include "support/rect_checks.h"
#include "support/returning_player.h"
#include "support/scene_runner.h"

namespace numbricks::content {
namespace {

constexpr const engine::ui::ScreenStyle& kStyle = engine::ui::kScreenStyle;
constexpr engine::Vec2 kPortraitCanvas = kStyle.canvas.portrait;

using engine::Rect;

constexpr float kTolerance = 0.01f;

using testing_support::Overlap;

// Scaled layouts round: within means within a hundredth of a unit.
bool Inside(const Rect& inner, const Rect& outer) { return testing_support::Inside(inner, outer, kTolerance); }

class LandscapeScreenTest : public ::testing::Test,
                            public testing_support::MemoryStore,
                            public testing_support::SceneRunner {
 protected:
  LandscapeScreenTest() : SceneRunner(prefs, engine::HeadlessDriver::kFrame) {
    testing_support::MarkHowTosSeen(prefs);
  }

  void Open(int width, int height) {
    driver.SetScreenSize(width, height);
    runtime.LoadScene(kMainScene);
    driver.Step();
  }
  void Turn(int width, int height) {
    driver.SetScreenSize(width, height);
    driver.Step();
  }

  engine::Scene& scene() { return runtime.ActiveScene(); }
  engine::GameObject& Shown(const std::string& path) {
    engine::GameObject* object = scene().FindActive(path);
    if (!object) throw std::runtime_error("nothing shown at " + path);
    return *object;
  }
  Rect Bounds(const std::string& path) { return engine::layout::WorldBounds(Shown(path)); }
  GameSelector& selector() { return *Carousel(); }
  std::string ShownGame() { return selector().CurrentGame()->gameObject().Name(); }
  engine::Vec2 Canvas() const { return runtime.ReferenceResolution(); }
  // The column at the right edge that the HUD and the views' cards keep.
  Rect HudColumn() const { return {Canvas().x - kPortraitCanvas.x, 0, kPortraitCanvas.x, Canvas().y}; }

  // Everything of the HUD and the controls that is shown.
  std::vector<engine::GameObject*> HudParts() {
    std::vector<engine::GameObject*> parts;
    scene().Visit([&](engine::GameObject& o) {
      const std::string path = o.Path();
      if (path.starts_with("Screen/") && path != "Screen/Background") parts.push_back(&o);
    });
    return parts;
  }
  void ExpectBoardBesideTheHud() {
    const Rect board = Bounds(ShownGame() + "/BoardFrame");
    EXPECT_GT(board.height, Canvas().y / 2) << "the board does not take most of the height";
    for (engine::GameObject* part : HudParts())
      EXPECT_FALSE(Overlap(engine::layout::WorldBounds(*part), board)) << part->Path() << " stands over the board";
    EXPECT_TRUE(Inside(board, {0, 0, HudColumn().x, Canvas().y}));
  }
};

TEST_F(LandscapeScreenTest, TurningTheWindowArrangesTheScreenAgainAndTurningItBackRestoresThePortraitOne) {
  Open(1080, 1920);
  const std::vector<std::string> parts = {"Lines/BoardFrame", "Lines/Board",   "Lines/NextBricks", "Screen/Coins",
                                          "Screen/ScoreCard", "Navigation/Next", "Screen/Controls", "Screen/Banner"};
  std::map<std::string, Rect> portrait;
  for (const std::string& part : parts) portrait[part] = Bounds(part);

  Turn(1600, 900);
  ASSERT_GT(Canvas().x, kPortraitCanvas.x) << "the canvas did not widen";
  EXPECT_FLOAT_EQ(Canvas().y, kPortraitCanvas.y);
  ExpectBoardBesideTheHud();
  // The HUD keeps its portrait spot, measured from the right edge.
  for (const char* part : {"Screen/Coins", "Screen/ScoreCard", "Navigation/Next", "Screen/Controls", "Screen/Banner"}) {
    const Rect r = Bounds(part);
    EXPECT_NEAR(r.x - HudColumn().x, portrait[part].x, kTolerance) << part;
    EXPECT_NEAR(r.y, portrait[part].y, kTolerance) << part;
  }
  // A game built while the window is wide stands beside the HUD too.
  driver.Click(Shown("Navigation/Next"));
  driver.Step();
  ASSERT_EQ(ShownGame(), "TapMerge");
  ExpectBoardBesideTheHud();
  driver.Click(Shown("Navigation/Previous"));
  driver.Step();
  ASSERT_EQ(ShownGame(), "Lines");

  // A portrait window of another size shows the same canvas as before.
  Turn(540, 960);
  EXPECT_EQ(Canvas(), kPortraitCanvas);
  for (const std::string& part : parts) {
    const Rect r = Bounds(part);
    EXPECT_NEAR(r.x, portrait[part].x, kTolerance) << part;
    EXPECT_NEAR(r.y, portrait[part].y, kTolerance) << part;
    EXPECT_NEAR(r.width, portrait[part].width, kTolerance) << part;
    EXPECT_NEAR(r.height, portrait[part].height, kTolerance) << part;
  }
}

TEST_F(LandscapeScreenTest, ABrickTravelsWhereThePointerSendsItOnTheScaledBoard) {
  // One brick in the bottom-left corner of an otherwise empty lines board.
  std::vector<int> field(81, 0);
  field[0] = 2;
  prefs.SetString("Lines", nlohmann::json{{"score", 0}, {"field", field}}.dump());
  Open(1600, 900);
  // The cells join the board column by column, from the bottom-left one.
  std::vector<engine::GameObject*> cells;
  for (engine::GameObject* child : Shown("Lines/Board").Children())
    if (child->Name() == "Cell") cells.push_back(child);
  ASSERT_EQ(cells.size(), 81u);
  driver.Click(*cells.front());
  driver.Click(*cells.back());
  driver.RunFor(3);
  const auto stored = nlohmann::json::parse(prefs.GetString("Lines"))["field"].get<std::vector<int>>();
  EXPECT_EQ(stored.back(), 2) << "the brick did not reach the top-right cell";
}

TEST_F(LandscapeScreenTest, AFigureDraggedOntoTheScaledBoardIsPlaced) {
  Open(1600, 900);
  // From the second game back past the first to the last.
  driver.Click(Shown("Navigation/Previous"));
  driver.Click(Shown("Navigation/Previous"));
  driver.RunFor(0.5f);
  ASSERT_EQ(ShownGame(), "Blocks");
  ExpectBoardBesideTheHud();
  auto* game = dynamic_cast<GameControllerBlocks*>(selector().CurrentGame());
  ASSERT_NE(game, nullptr);
  // Held so that the figure covers the cells from (3, 3) up, on the empty board.
  const std::optional<engine::Vec2> over = game->PointerForCell(0, {3, 3});
  ASSERT_TRUE(over.has_value());
  driver.Drag(engine::HeadlessDriver::Centre(Shown("Blocks/Slot0/Grip")), *over, 0.3f);
  driver.RunFor(1);
  EXPECT_GT(UserProgress::Current(runtime).GetGameState<GameState>("Blocks")->Score(), 0) << "the figure was not placed";
}

TEST_F(LandscapeScreenTest, EveryViewOpensBesideTheBoardAndItsCloseControlClosesIt) {
  Open(1600, 900);
  struct Case {
    const char* control;
    const char* view;
    const char* card;
    const char* close;
  };
  const Case cases[] = {
      {"Restart", "RestartConfirm/Dialog", "RestartConfirm/Dialog/Card", "RestartConfirm/Dialog/Card/Cancel"},
      {"Quit", "QuitConfirm/Dialog", "QuitConfirm/Dialog/Card", "QuitConfirm/Dialog/Card/Cancel"},
      {"Pause", "PauseMenu/Paused", "PauseMenu/Paused/Card", "PauseMenu/Paused/Resume"},
      {"Themes", "ThemePanel/Sheet", "ThemePanel/Sheet/Card", "ThemePanel/Sheet/Close"},
      {"Help", "HowTo/Sheet", "HowTo/Sheet/Card", "HowTo/Sheet/Card/GotIt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    driver.Click(Shown(c.control));
    driver.RunFor(0.5f);  // the board shrinks behind the view
    ASSERT_NE(scene().FindActive(c.view), nullptr);
    const Rect card = Bounds(c.card);
    EXPECT_TRUE(Inside(card, HudColumn())) << "the card is not beside the board";
    EXPECT_FALSE(Overlap(card, Bounds("Lines/BoardFrame")));
    driver.Click(Shown(c.close));
    EXPECT_EQ(scene().FindActive(c.view), nullptr);
    driver.RunFor(0.5f);
  }
  EXPECT_FALSE(runtime.QuitRequested());
}

TEST_F(LandscapeScreenTest, TheThemePanelLeavesTheShrunkBoardInSightWhereverTheWindowPutsIt) {
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1600, 900}, {1280, 1024}, {2560, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Open(width, height);
    driver.Click(Shown("Themes"));
    driver.RunFor(0.6f);
    const Rect board = Bounds("Lines/BoardFrame");
    int shades = 0;
    for (const char* side : {"Below", "Above", "Left", "Right"}) {
      const Rect shade = Bounds("ThemePanel/Sheet/Backdrop/" + std::string(side));
      EXPECT_FALSE(Overlap(shade, board)) << side << " shades the board";
      shades += shade.width > 0 && shade.height > 0;
    }
    EXPECT_EQ(shades, 4) << "the window is not framed on every side";
  }
}

TEST_F(LandscapeScreenTest, TheGameOverCardStandsWithTheRaisedBoardAndStartsANewGame) {
  // A board on which the one waiting figure, a straight four, fits nowhere.
  std::vector<int> field(100, 0);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) field[static_cast<std::size_t>(x * 10 + y)] = (x + y) % 2;
  prefs.SetString("Blocks", nlohmann::json{{"score", 3}, {"field", field}, {"figures", {3, -1, -1}},
                                           {"figureRotations", {0, 0, 0}}}
                                .dump());
  Open(1600, 900);
  driver.Click(Shown("Navigation/Previous"));
  driver.Click(Shown("Navigation/Previous"));
  driver.RunFor(1);
  ASSERT_EQ(ShownGame(), "Blocks");
  const Rect card = Bounds("Overlays/GameOver");
  const Rect board = Bounds("Blocks/BoardFrame");
  EXPECT_FALSE(Overlap(card, board));
  for (const char* slot : {"Blocks/Slot0/Grip", "Blocks/Slot1/Grip", "Blocks/Slot2/Grip"})
    EXPECT_FALSE(Overlap(card, Bounds(slot))) << slot;
  EXPECT_TRUE(Inside(card, {0, 0, HudColumn().x, Canvas().y})) << "the card is not in the games' column";
  EXPECT_TRUE(Inside(board, Bounds("Overlays/FieldBlocker"))) << "the board still takes taps";

  // A new game reloads the screen, which opens on the same game.
  engine::Ref<GameSelector> before(&selector());
  driver.Click(Shown("GameOver/NewGame"));
  driver.RunFor(0.5f);
  EXPECT_FALSE(before) << "the screen was not reloaded";
  EXPECT_EQ(scene().FindActive("Overlays/GameOver"), nullptr);
  EXPECT_EQ(ShownGame(), "Blocks");
}

}  // namespace
}  // namespace numbricks::content
