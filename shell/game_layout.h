#pragma once
// Where a game's board sits on the 1080 x 1920 portrait canvas in each pose
// the carousel gives it, and where the shell's views that belong to the board
// go. Every board-dependent rectangle of the main screen comes from here, so
// the screen fits whichever game is shown.

#include "engine/core/math.h"
#include "engine/core/rect_transform.h"

namespace numbricks {

// The board's animation triggers, and the states they lead to.
struct BoardPoses {
  static constexpr const char* kBig = "Big";        // full size
  static constexpr const char* kMiddle = "Middle";  // making room for the game-over view
  static constexpr const char* kSmall = "Small";    // shrunk behind another view
};

// A pose relative to the board's place at full size: scaled about its centre,
// then moved.
struct BoardPose {
  float scale = 1;
  engine::Vec2 offset;
};

struct GameLayout {
  engine::Rect board;         // the board's card at full size, canvas units
  BoardPose middle;           // while the game-over view shows
  BoardPose small;            // while a view is open over the board
  engine::Rect fieldBlocker;  // takes the taps meant for the board once the game is over
  engine::Vec2 gameOverCard;  // centre of the game-over card

  // The board's card in a pose.
  engine::Rect PoseRect(const BoardPose& pose) const {
    const engine::Vec2 size = board.Size() * pose.scale;
    const engine::Vec2 centre = board.Center() + pose.offset;
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
  }
};

}  // namespace numbricks
