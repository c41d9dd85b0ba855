#pragma once
// A scene drawn into a picture in memory instead of a window, with the
// window's own drawing: how the build makes the application icons from the
// game's bricks. Where nothing is drawn, or the camera's colour is
// transparent, the picture is transparent too.

#include <string>

#include "engine/platform/sdl/sdl_handles.h"

namespace engine {
class Runtime;
}

namespace engine::sdl {

// The runtime's active scene as a width × height picture (SDL_PIXELFORMAT_ARGB8888,
// straight alpha), its canvas fitted as a window would fit it. Null with the
// reason in error when no picture can be made.
SurfacePtr PaintScenePicture(Runtime& runtime, int width, int height, std::string& error);

}  // namespace engine::sdl
