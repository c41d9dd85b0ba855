// One move of the block-placement game, played through real pointer events:
// the fit test, landing, clearing full rows and columns in one pass, the
// score and coin rules, a rejected release, and the landing preview.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/ui/graphic.h"
#include "games/blocks/landing_preview.h"
#include "tests/games/blocks/blocks_fixture.h"

namespace numbricks::testing {
namespace {

constexpr int kSingle = 0, kStraightTwo = 1, kHook = 6;

std::string CaseName(float rotation, Coords corner) {
  return std::to_string(static_cast<int>(rotation)) + " degrees at (" + std::to_string(corner.x) + ", " +
         std::to_string(corner.y) + ")";
}

TEST(BlocksFitTest, AFigureLandsExactlyWhenEveryBrickOfItsTurnIsOverAFreeCell) {
  // The hook "#.. / ###" with a brick at (5, 5). At (4, 4) that brick sits in
  // the hook's gap unturned and turned three quarters, and under a brick of
  // the hook in the other two turns.
  struct Case {
    float rotation;
    Coords corner;
    bool fits;
  };
  const Case cases[] = {
      {0, {0, 0}, true},      {0, {7, 8}, true},      {0, {8, 0}, false},   {0, {0, 9}, false},
      {0, {-1, 0}, false},    {0, {0, -1}, false},    {0, {4, 4}, true},    {0, {4, 5}, false},
      {90, {0, 0}, true},     {90, {8, 7}, true},     {90, {9, 0}, false},  {90, {0, 8}, false},
      {90, {4, 4}, false},    {180, {7, 8}, true},    {180, {8, 8}, false}, {180, {4, 4}, false},
      {270, {8, 7}, true},    {270, {8, 8}, false},   {270, {4, 4}, true},  {270, {-1, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CaseName(c.rotation, c.corner));
    engine::MemoryPreferences prefs;
    BlocksScene scene(prefs);
    BlocksRecord seeded;
    seeded.board.Set({5, 5});
    seeded.figures = {kHook, kSingle, kSingle};
    seeded.rotations = {c.rotation, 0, 0};
    seeded.score = 3;
    scene.Seed(seeded);
    ASSERT_NO_FATAL_FAILURE(scene.Start());
    EXPECT_EQ(scene.game().IsCanPlaceFigure(c.corner.x, c.corner.y, scene.Slot(0)), c.fits);

    // The bricks as the player sees them just before letting go.
    ASSERT_NO_FATAL_FAILURE(scene.Hold(0, c.corner));
    std::vector<engine::Vec2> held;
    for (const auto& brick : scene.Slot(0).bricks) held.push_back(engine::layout::WorldPosition(brick->gameObject()));
    scene.driver.Up(*scene.game().PointerForCell(0, c.corner));
    scene.Run(0.3f);

    BlocksBoard expected = seeded.board;
    if (c.fits) {
      for (Coords cell : TurnedFootprint(BlockFigures::Figures()[kHook], static_cast<int>(c.rotation) / 90).cells)
        expected.Set({c.corner.x + cell.x, c.corner.y + cell.y});
    }
    EXPECT_EQ(scene.Board().cells, expected.cells);
    EXPECT_EQ(scene.Slot(0).bricks.empty(), c.fits);
    EXPECT_EQ(scene.record().Score(), c.fits ? 7 : 3);
    if (!c.fits) {
      EXPECT_EQ(scene.Stored(), seeded.Text()) << "a rejected drop saves nothing";
      continue;
    }
    // Each brick came down in the cell under the place it was let go.
    int index = 0;
    for (Coords cell : TurnedFootprint(BlockFigures::Figures()[kHook], static_cast<int>(c.rotation) / 90).cells) {
      const NumberedBrick* brick = scene.game().BrickAt({c.corner.x + cell.x, c.corner.y + cell.y});
      ASSERT_NE(brick, nullptr);
      const engine::Vec2 landed = engine::layout::WorldPosition(brick->gameObject());
      EXPECT_NEAR(landed.x, held[static_cast<std::size_t>(index)].x, 0.5f);
      EXPECT_NEAR(landed.y, held[static_cast<std::size_t>(index)].y, 0.5f);
      EXPECT_EQ(brick->rectTransform().rotation, 0) << "bricks stand upright on the board";
      ++index;
    }
  }
}

TEST(BlocksLines, FullRowsAndColumnsClearInOnePassAndACrossingCellOnce) {
  struct Case {
    const char* name;
    BlocksBoard board;
    int figure;
    float rotation;
    Coords corner;
    int cleared;
    BlocksBoard after;
  };
  const Case cases[] = {
      // W + H - 1: the row and the column share the cell the brick lands on.
      {"a row and a column", BlocksBoard().Row(3, {4}).Column(4, {3}).Set({8, 8}), kSingle, 0, {4, 3}, 19,
       BlocksBoard().Set({8, 8})},
      {"two rows", BlocksBoard().Row(0, {2}).Row(1, {2}).Set({8, 8}), kStraightTwo, 90, {2, 0}, 20,
       BlocksBoard().Set({8, 8})},
      {"two columns", BlocksBoard().Column(6, {9}).Column(7, {9}).Set({0, 0}), kStraightTwo, 0, {6, 9}, 20,
       BlocksBoard().Set({0, 0})},
      {"nothing full", BlocksBoard().Row(3, {4, 5}).Set({8, 8}), kSingle, 0, {4, 3}, 0,
       BlocksBoard().Row(3, {5}).Set({8, 8})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemoryPreferences prefs;
    BlocksScene scene(prefs);
    BlocksRecord seeded;
    seeded.board = c.board;
    seeded.figures = {c.figure, kSingle, kSingle};
    seeded.rotations = {c.rotation, 0, 0};
    seeded.score = 7;
    seeded.topScore = 10;
    scene.Seed(seeded);
    ASSERT_NO_FATAL_FAILURE(scene.Start());
    const int placed = BlockFigures::Figures()[static_cast<std::size_t>(c.figure)].BrickCount();

    ASSERT_NO_FATAL_FAILURE(scene.Drop(0, c.corner));
    // The cells are free at once, while the cleared bricks still show.
    const BlocksBoard now = scene.Board();
    EXPECT_EQ(now.cells, c.after.cells);
    EXPECT_EQ(now.Count(), c.board.Count() + placed - c.cleared);
    EXPECT_EQ(scene.record().Score(), 7 + placed + c.cleared);
    EXPECT_EQ(scene.record().TopScore(), std::max(10, 7 + placed + c.cleared));
    EXPECT_EQ(scene.Plays("BlocksLanding"), 1);
    EXPECT_EQ(scene.Plays("BlocksClear"), c.cleared > 0 ? 1 : 0) << "one sound for the whole pass";
    // A clearing move shows its points where the figure came down.
    engine::GameObject* gain = scene.runtime.ActiveScene().FindActive("ScoreGain");
    ASSERT_EQ(gain != nullptr, c.cleared > 0);
    if (gain) {
      EXPECT_EQ(gain->GetComponent<engine::ui::Text>()->text, "+" + std::to_string(placed + c.cleared));
    }
    const auto onBoard = [&] {
      return scene.game().fieldTransform->GetComponentsInChildren<NumberedBrick>().size();
    };
    EXPECT_EQ(onBoard(), static_cast<std::size_t>(c.board.Count() + placed));
    scene.Run(0.35f);
    EXPECT_EQ(onBoard(), static_cast<std::size_t>(now.Count())) << "cleared bricks go once their animation ends";

    // What was saved is what is shown.
    const nlohmann::json stored = nlohmann::json::parse(*scene.Stored());
    EXPECT_EQ(stored["field"].get<std::vector<int>>(), now.cells);
    EXPECT_EQ(stored["score"], 7 + placed + c.cleared);
    EXPECT_EQ(stored["figures"], nlohmann::json({-1, kSingle, kSingle}));
    EXPECT_EQ(stored["figureRotations"][0], c.rotation) << "a landed slot keeps its rotation entry";
  }
}

TEST(BlocksRelease, ARejectedReleaseChangesNothingAndTheFigureGlidesBack) {
  struct Case {
    const char* name;
    Coords corner;
  };
  // The straight two lying down at (9, 0) hangs over the right edge; at
  // (1, 2) it covers the brick at (2, 2).
  for (const Case& c : {Case{"over the edge", {9, 0}}, Case{"over a brick", {1, 2}}}) {
    SCOPED_TRACE(c.name);
    engine::MemoryPreferences store;
    BlocksScene game(store);
    BlocksRecord seeded;
    seeded.board.Set({2, 2}).Row(5, {0});
    seeded.figures = {kStraightTwo, kSingle, -1};
    seeded.rotations = {0, 0, 270};
    seeded.score = 12;
    game.Seed(seeded);
    ASSERT_NO_FATAL_FAILURE(game.Start());
    FigureController& slot = game.Slot(0);
    const std::vector<engine::Ref<NumberedBrick>> bricks = slot.bricks;
    int released = 0;
    slot.PointerUp.Subscribe([&](FigureController&) { ++released; });

    ASSERT_NO_FATAL_FAILURE(game.Drop(0, c.corner));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(game.Board().cells, seeded.board.cells);
    EXPECT_EQ(game.record().Score(), 12);
    EXPECT_EQ(game.Stored(), seeded.Text());
    EXPECT_EQ(game.Plays("BlocksLanding"), 0);
    EXPECT_EQ(game.game().Figures(), seeded.figures);
    EXPECT_EQ(slot.bricks, bricks) << "the figure stays in its slot";
    for (const auto& brick : bricks) EXPECT_EQ(brick->gameObject().Parent(), &slot.gameObject());

    // Half way back after half the glide, at rest after all of it.
    game.Run(0.05f);
    const engine::Vec2 halfway = slot.rectTransform().anchoredPosition;
    EXPECT_GT((halfway - slot.CachedPosition()).Length(), 10.0f);
    EXPECT_GT(slot.rectTransform().localScale.x, slot.CachedScale().x);
    game.Run(0.06f);
    EXPECT_EQ(slot.rectTransform().anchoredPosition, slot.CachedPosition());
    EXPECT_EQ(slot.rectTransform().localScale, slot.CachedScale());
    EXPECT_EQ(game.gameOvers, 0);
  }
}

TEST(BlocksCoins, EachLandingDropsACoinWithTheCoinProbability) {
  for (float probability : {0.0f, 1.0f}) {
    SCOPED_TRACE(probability);
    engine::MemoryPreferences prefs;
    BlocksScene scene(prefs);
    BlocksRecord seeded;
    seeded.board.Set({9, 9});
    scene.Seed(seeded);
    ASSERT_NO_FATAL_FAILURE(scene.Start(probability));
    const int writes = prefs.WriteCount();
    ASSERT_NO_FATAL_FAILURE(scene.Drop(0, {0, 0}));
    EXPECT_EQ(prefs.WriteCount(), writes + 1) << "the coin and the board reach the store in one write";
    ASSERT_NO_FATAL_FAILURE(scene.Drop(1, {5, 5}));
    EXPECT_EQ(UserProgress::Current(scene.runtime).Coins(), probability > 0 ? 2 : 0);
    EXPECT_EQ(scene.runtime.ActiveScene().FindActive("CoinVFX") != nullptr, probability > 0);
  }
}

TEST_F(BlocksGameTest, AHeldFigureShowsWhereItWouldLandAndWhichLinesItWouldClear) {
  BlocksRecord seeded;
  seeded.board.Row(4, {6, 7}).Set({2, 2});
  seeded.figures = {kStraightTwo, kSingle, kSingle};
  scene.Seed(seeded);
  ASSERT_NO_FATAL_FAILURE(scene.Start());
  const LandingPreview& preview = *scene.game().landingPreview;
  std::vector<engine::Vec2> tiles;  // x outer, y inner, as the game makes them
  for (engine::GameObject* child : scene.game().fieldTransform->Children())
    if (child->Name() == "Cell") tiles.push_back(child->rect.anchoredPosition);
  ASSERT_EQ(tiles.size(), static_cast<std::size_t>(BlocksBoard::kW * BlocksBoard::kH));
  const auto cellAt = [&](Coords c) { return tiles[static_cast<std::size_t>(c.x * BlocksBoard::kH + c.y)]; };
  const auto shownMarks = [&] {
    std::size_t shown = 0;
    for (engine::GameObject* mark : preview.gameObject().Children()) shown += mark->ActiveSelf() ? 1 : 0;
    return shown;
  };

  // Over the gap in row 4: it would fill the row.
  ASSERT_NO_FATAL_FAILURE(scene.Hold(0, {6, 4}));
  EXPECT_EQ(preview.Landing(), (std::vector<engine::Vec2>{cellAt({6, 4}), cellAt({7, 4})}));
  std::vector<engine::Vec2> row;
  for (int x = 0; x < BlocksBoard::kW; ++x) row.push_back(cellAt({x, 4}));
  EXPECT_EQ(preview.Clearing(), row);
  EXPECT_EQ(shownMarks(), 2u + 10u);
  EXPECT_EQ(preview.gameObject().SiblingIndex(), static_cast<int>(scene.game().fieldTransform->ChildCount()) - 1)
      << "the marks draw over the board's bricks";

  // Over the brick at (2, 2) it would not land: nothing is shown.
  scene.driver.Move(*scene.game().PointerForCell(0, {1, 2}));
  EXPECT_TRUE(preview.Landing().empty());
  EXPECT_TRUE(preview.Clearing().empty());
  EXPECT_EQ(shownMarks(), 0u);

  // Somewhere free, clearing nothing; then let go: the preview goes with the hold.
  const engine::Vec2 free = *scene.game().PointerForCell(0, {0, 8});
  scene.driver.Move(free);
  EXPECT_EQ(preview.Landing(), (std::vector<engine::Vec2>{cellAt({0, 8}), cellAt({1, 8})}));
  EXPECT_TRUE(preview.Clearing().empty());
  scene.driver.Up(free);
  EXPECT_TRUE(preview.Landing().empty());
  EXPECT_EQ(shownMarks(), 0u);
}

}  // namespace
}  // namespace numbricks::testing
