#include "board/base_game_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/board_geometry.h"
#include "engine/core/game_object.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "support/coords_printing.h"

namespace numbricks {
namespace {

// A board whose field the test makes at the size it likes, in the square or
// the hexagonal layout, and whose searches' neighbours it reads.
class ProbeBoard : public BaseGameController {
 public:
  bool hexagonal = false;

  void MakeField(Coords size) { field = Grid<engine::Ref<NumberedBrick>>(size); }
  std::vector<Coords> Layout(Coords c) const { return GetAdjacentCoords(c); }
  std::vector<Coords> AsSearched(Coords c) const {
    auto neighbours = Neighbours();
    return neighbours(c);
  }

 protected:
  std::vector<Coords> GetAdjacentCoords(Coords c) const override {
    return hexagonal ? HexagonalAdjacentCoords(c, field.Width(), field.Height()) : BaseGameController::GetAdjacentCoords(c);
  }
};

class BaseGameControllerTest : public ::testing::Test {
 protected:
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  ProbeBoard& board = runtime.ActiveScene().CreateObject("Board").AddComponent<ProbeBoard>();

  // The searches' neighbours of every cell of the field, and of cells just
  // off it, are the layout's own.
  void ExpectSearchesSeeTheLayout(Coords size) {
    for (int x = -1; x <= size.x; ++x)
      for (int y = -1; y <= size.y; ++y)
        EXPECT_EQ(board.AsSearched({x, y}), board.Layout({x, y})) << ::testing::PrintToString(Coords{x, y}) << " on " << ::testing::PrintToString(size);
  }
};

// The searches' lists are remembered: each field size and layout asked for
// must still get its own, not the lists of the field before.
TEST_F(BaseGameControllerTest, TheSearchesNeighboursFollowTheFieldsSize) {
  const Coords sizes[] = {{9, 9}, {4, 7}, {9, 9}, {1, 1}, {0, 0}, {6, 3}};
  for (const Coords size : sizes) {
    board.MakeField(size);
    ExpectSearchesSeeTheLayout(size);
  }
}

TEST_F(BaseGameControllerTest, TheSearchesTakeTheLayoutTheBoardOverrides) {
  board.hexagonal = true;
  board.MakeField({5, 4});
  ExpectSearchesSeeTheLayout({5, 4});
  // A diagonal of the raised columns, which the square layout does not have.
  EXPECT_EQ(board.AsSearched({1, 1}), HexagonalAdjacentCoords({1, 1}, 5, 4));
}

}  // namespace
}  // namespace numbricks
