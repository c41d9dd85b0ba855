// The figure catalogue (its indices are part of the saved format) and the
// cells each figure covers in each quarter turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/coords_printing.h"
#include "games/blocks/block_figures.h"
#include "games/blocks/figure_footprint.h"

namespace numbricks {
namespace {

// A shape as rows of '#' and '.', top row first.
std::vector<std::string> Drawn(const FigureShape& shape) {
  std::vector<std::string> rows;
  for (int r = 0; r < shape.rows; ++r) {
    std::string row;
    for (int c = 0; c < shape.columns; ++c) row += shape.IsBrick(r, c) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// A footprint drawn the same way: its top row first.
std::vector<std::string> Drawn(const FigureFootprint& footprint) {
  std::vector<std::string> rows(static_cast<std::size_t>(footprint.size.y), std::string(static_cast<std::size_t>(footprint.size.x), '.'));
  for (Coords c : footprint.cells) rows[static_cast<std::size_t>(footprint.size.y - 1 - c.y)][static_cast<std::size_t>(c.x)] = '#';
  return rows;
}

TEST(BlockFigures, HoldsTheElevenShapesInTheirSavedOrder) {
  const std::vector<std::vector<std::string>> expected = {
      {"#"},
      {"##"},
      {"###"},
      {"####"},
      {"#.", "##"},
      {"##", "##"},
      {"#..", "###"},
      {"..#", "###"},
      {".##", "##."},
      {"##.", ".##"},
      {".#.", "###"},
  };
  const auto& figures = BlockFigures::Figures();
  ASSERT_EQ(figures.size(), 11u);
  int bricks = 0;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    EXPECT_EQ(Drawn(figures[i]), expected[i]) << "figure " << i;
    bricks += figures[i].BrickCount();
  }
  EXPECT_EQ(figures[4].BrickCount(), 3);
  for (std::size_t i = 5; i < figures.size(); ++i) EXPECT_EQ(figures[i].BrickCount(), 4) << "figure " << i;
  EXPECT_EQ(bricks, 37);
}

TEST(BlockFigures, QuarterTurnsGoCounterClockwiseAndStayInsideFourByFour) {
  // The hook with its raised end at the left, turned step by step.
  const FigureShape& hook = BlockFigures::Figures()[6];
  const std::vector<std::vector<std::string>> turned = {
      {"#..", "###"},
      {".#", ".#", "##"},
      {"###", "..#"},
      {"##", "#.", "#."},
  };
  for (int turns = 0; turns < 4; ++turns)
    EXPECT_EQ(Drawn(TurnedFootprint(hook, turns)), turned[static_cast<std::size_t>(turns)]) << turns << " quarter turns";
  EXPECT_EQ(Drawn(TurnedFootprint(hook, 4)), turned[0]);
  EXPECT_EQ(Drawn(TurnedFootprint(hook, -1)), turned[3]);

  for (const FigureShape& shape : BlockFigures::Figures()) {
    for (int turns = 0; turns < 4; ++turns) {
      const FigureFootprint footprint = TurnedFootprint(shape, turns);
      EXPECT_EQ(static_cast<int>(footprint.cells.size()), shape.BrickCount());
      EXPECT_LE(std::max(footprint.size.x, footprint.size.y), 4);
      // The bounding box is tight: some brick touches its left and its bottom edge.
      EXPECT_TRUE(std::ranges::any_of(footprint.cells, [](Coords c) { return c.x == 0; }));
      EXPECT_TRUE(std::ranges::any_of(footprint.cells, [](Coords c) { return c.y == 0; }));
    }
  }
}

TEST(BlockFigures, OnlyTheFourQuarterTurnsAreRotations) {
  EXPECT_EQ(QuarterTurns(0), 0);
  EXPECT_EQ(QuarterTurns(90), 1);
  EXPECT_EQ(QuarterTurns(180), 2);
  EXPECT_EQ(QuarterTurns(270), 3);
  for (float other : {-90.0f, 45.0f, 89.999f, 360.0f, 1e30f}) EXPECT_EQ(QuarterTurns(other), std::nullopt) << other;
}

}  // namespace
}  // namespace numbricks
