#pragma once
// A still picture of a subtree: a copy of what it draws (its images, texts,
// masks, fades and canvas, where they stand now) with none of its behaviour
// and taking no hits. What goes on showing it needs nothing of the original,
// which may go at once: a board that gives way to another can leave the
// screen smoothly while the game behind it is already gone.
//
// Hidden objects and disabled graphics are left out, since they draw
// nothing; what a control's hover or press adds to its face is not kept.

#include <string>

#include "engine/core/game_object.h"

namespace engine::ui {

// The copy of a top-level object, as a new top-level object named name,
// last in the scene's order: drawn over what was made before it and under
// what comes after.
GameObject& MakeDrawnCopy(const GameObject& source, const std::string& name);

}  // namespace engine::ui
