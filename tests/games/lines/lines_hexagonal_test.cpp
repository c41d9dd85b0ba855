// The lines game on the hexagonal board: the same rules, with the diagonal
// neighbours opening paths and joining groups that the square board does not.

#include "engine/core/rect_transform.h"
#include "engine/ui/graphic.h"
#include "tests/games/lines/lines_fixture.h"

namespace numbricks::testing {
namespace {

struct GeometryCase {
  const char* name;
  bool hexagonal;
};

class LinesGeometryTest : public LinesGameTest, public ::testing::WithParamInterface<GeometryCase> {
 protected:
  void SetUp() override { options.hexagonal = GetParam().hexagonal; }
};

// (1, 0) is an odd column: on the hexagonal board it touches (2, 1) through
// a diagonal. Every square route out of it is blocked.
TEST_P(LinesGeometryTest, ADiagonalStepIsAPathOnlyOnTheHexagonalBoard) {
  SavedBoard saved;
  saved.Set({1, 0}, 5000).Set({0, 0}, 1000).Set({2, 0}, 1001).Set({1, 1}, 1002).Set({0, 1}, 1003);
  Seed(saved);
  StartGame();
  SetPreview({1100, 1101, 1102});
  NumberedBrick& brick = *game().BrickAt({1, 0});
  auto* warning = runtime.ActiveScene().FindActive(Id() + "/NoPathWarning")->GetComponent<engine::Animator>();

  Move({1, 0}, {2, 1});
  driver.Step();
  if (!GetParam().hexagonal) {
    EXPECT_EQ(warning->CurrentState(), "Play");
    EXPECT_EQ(game().BrickAt({1, 0}), &brick);
    return;
  }
  EXPECT_EQ(warning->CurrentState(), "Hidden");
  EXPECT_EQ(game().BrickAt({2, 1}), &brick);
  Run(0.19f);
  ExpectNear(PositionOf(brick), CellPosition({2, 1}), "one pause and one diagonal step");
}

// Around the odd cell (1, 2): (0, 3) and (2, 3) are its diagonals, (2, 4)
// sits above (2, 3). A 2 arriving at (1, 2) makes a group of four only
// through the diagonals.
TEST_P(LinesGeometryTest, AGroupMayBeConnectedThroughDiagonals) {
  SavedBoard saved;
  saved.Set({0, 3}, 2).Set({2, 3}, 2).Set({2, 4}, 2).Set({1, 1}, 2);
  Seed(saved);
  StartGame();
  SetPreview({1100, 1101, 1102});

  Move({1, 1}, {1, 2});
  Run(2.0f);
  if (GetParam().hexagonal) {
    EXPECT_EQ(NumberAt({1, 2}), 8);
    EXPECT_EQ(NumberAt({2, 4}), 0);
    EXPECT_EQ(record().Score(), 8);
  } else {
    EXPECT_EQ(NumberAt({1, 2}), 2);
    EXPECT_EQ(NumberAt({2, 4}), 2);
    EXPECT_EQ(Plays("Landing"), 3) << "no group: the preview arrived";
  }
}

// Bricks and empty cells alike wear the board's shape: the rounded tile,
// sliced, taking hits on its whole rectangle on the square board; the
// hexagon, unsliced, taking hits only on what it draws on the other.
TEST_P(LinesGeometryTest, BricksAndCellsWearTheBoardsPicture) {
  Seed(SavedBoard::FilledExcept({{0, 0}, {4, 4}}));
  StartGame();
  const bool hexagonal = GetParam().hexagonal;
  const auto expectLook = [&](const engine::ui::Image& image) {
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->name.rfind(hexagonal ? "Hexagon" : "RoundedRect", 0), 0u) << image.sprite->name;
    EXPECT_EQ(image.type, hexagonal ? engine::ui::Image::Type::Simple : engine::ui::Image::Type::Sliced);
    EXPECT_EQ(image.alphaHitTestMinimumThreshold, hexagonal ? 0.5f : 0.0f);
  };
  for (const Coords c : {Coords{0, 0}, Coords{4, 4}, Coords{1, 0}, Coords{8, 8}}) {
    SCOPED_TRACE(::testing::Message() << "cell " << c.x << "," << c.y);
    const auto* image = CellObject(c).GetComponent<engine::ui::Image>();
    ASSERT_NE(image, nullptr);
    expectLook(*image);
    if (NumberedBrick* brick = game().BrickAt(c)) {
      SCOPED_TRACE("its brick");
      ASSERT_NE(brick->sprite.Get(), nullptr);
      expectLook(*brick->sprite.Get());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, LinesGeometryTest,
                         ::testing::Values(GeometryCase{"Square", false}, GeometryCase{"Hexagonal", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hexagonal board raises its odd columns by half a row and keeps every
// cell inside the board's rectangle.
TEST_F(LinesGameTest, HexagonalCellsSitInRaisedColumnsInsideTheBoard) {
  options.hexagonal = true;
  StartGame();
  const engine::Vec2 size = engine::layout::LocalRect(board()).Size();
  const float row = size.y / 9.5f;
  EXPECT_NEAR(CellPosition({1, 0}).y - CellPosition({0, 0}).y, row / 2, 0.01f);
  EXPECT_NEAR(CellPosition({2, 0}).y, CellPosition({0, 0}).y, 0.01f);
  EXPECT_NEAR(CellPosition({1, 8}).y + row / 2, size.y, 0.01f) << "the top odd cell ends at the top edge";
  EXPECT_NEAR(CellPosition({8, 0}).x + size.x / 18, size.x, 0.01f);
}

// Columns of hexagons interlock, so each brick's rectangle overlaps its
// neighbours'; a click anywhere inside the drawn hexagon, right up to its
// edges, belongs to that hexagon.
TEST_F(LinesGameTest, AClickInsideAHexagonNearAnyEdgeSelectsThatHexagon) {
  options.hexagonal = true;
  SavedBoard saved = SavedBoard::FilledExcept({{8, 0}});
  Seed(saved);
  StartGame();
  const Coords target{2, 4};
  NumberedBrick* brick = game().BrickAt(target);
  ASSERT_NE(brick, nullptr);
  const engine::Vec2 centre = engine::HeadlessDriver::Centre(CellObject(target));
  const engine::Vec2 half = engine::layout::LocalRect(brick->gameObject()).Size() * 0.5f;
  // Just inside the middle of each edge of a flat-topped hexagon, in units of
  // its half width and half height.
  const struct {
    const char* edge;
    engine::Vec2 at;
  } cases[] = {
      {"upper right", {0.71f, 0.48f}}, {"top", {0, 0.93f}},      {"upper left", {-0.71f, 0.48f}},
      {"lower left", {-0.71f, -0.48f}}, {"bottom", {0, -0.93f}}, {"lower right", {0.71f, -0.48f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edge);
    driver.Click({centre.x + c.at.x * half.x, centre.y + c.at.y * half.y});
    driver.Step();
    EXPECT_EQ(game().SelectedBrick(), brick);
    // Select another brick, so the next case starts from a fresh selection.
    ClickCell({7, 7});
    driver.Step();
  }
}

}  // namespace
}  // namespace numbricks::testing
