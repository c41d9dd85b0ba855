#pragma once
// The falling-bricks board as a scene dump shows it: its columns are the
// column strips, its rows are as tall as the strips are wide, and every
// numbered brick on the board (the ghost aside) sits in the cell under its
// centre. The preview's number comes from the "NextBrick" card.

#include <string>
#include <vector>

#include "e2e/scene_probe.h"

namespace e2e {

struct FallingBoardView {
  struct Brick {
    int x = 0, y = 0;
    int number = 0;
    const nlohmann::json* object = nullptr;
  };
  int width = 0, height = 0;
  std::vector<Brick> bricks;
  int next = 0;                   // the preview's number; 0 when none is shown
  const nlohmann::json* ghost = nullptr;  // none while it is hidden

  // As the game saves it: width * height numbers, cell (x, y) at x * height + y.
  std::vector<int> Field() const;
};

FallingBoardView ReadFallingBoard(const SceneDump& dump, const std::string& game = "FallingBricks");

}  // namespace e2e
