#pragma once
// The application icon: one brick of the lines game, the 8 in the colours
// the starting theme gives it, on a transparent square. The build draws it
// with the window's own painter at every icon size (see packaging/), so the
// desktop shows the brick the player knows from the board.

namespace engine {
class Runtime;
}

namespace numbricks::content {

inline constexpr const char* kAppIconScene = "AppIcon";
// The number on the icon's brick.
inline constexpr int kAppIconNumber = 8;

// Registers the icon's scene. It fills the runtime's canvas, which should be
// square and as many units wide as the picture has pixels, so that the brick
// is drawn for exactly that size and not scaled. The brick's colours come
// from the theme, so RegisterContent goes first.
void RegisterAppIconScene(engine::Runtime& runtime);

}  // namespace numbricks::content
