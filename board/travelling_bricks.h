#pragma once
// How many numbered bricks of a runtime are on a path of their own now, kept
// by the bricks as they set off, stop, arrive or go.
//
// A brick that joins a board goes under the first travelling brick among its
// siblings, and finding it means passing every cell and brick before it;
// most bricks join when nothing travels (the move that brought them has
// ended), and then there is nothing to look for. The count may stay above
// the bricks on their way (one that never came to life and goes on a path),
// which only costs that look, but never falls below them.

namespace numbricks {

struct TravellingBricks {
  int count = 0;
};

}  // namespace numbricks
