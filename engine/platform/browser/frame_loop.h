#pragma once
// The browser's frame loop. The page calls the game once per animation frame
// and the game never blocks; when the game needs no frames the page asks for
// none at all (an idle tab costs no CPU) until input, a resize or a timer
// the game asked for wakes it.

#include <functional>

namespace engine::browser {

// What a frame asks of the page for the frames after it.
struct FrameRequest {
  enum class Kind {
    NextFrame,  // something moves: the next animation frame
    After,      // nothing moves but work waits: a frame after afterMs (or input)
    OnInput,    // nothing will change until the player does something
    Stop,       // the game is over for this page: no more frames
  };
  Kind kind = Kind::NextFrame;
  int afterMs = 0;
};

// Hands every frame to `frame` from now on and returns at once: the page
// keeps calling back after the program's entry has returned, so everything
// `frame` reaches must live on the heap.
void RunFrames(std::function<FrameRequest()> frame);

}  // namespace engine::browser
