#pragma once
// The full-screen ad in the game's own look: card, countdown and close
// control wear the current theme, and the house ad's picture is a lines-game
// merge (four equal bricks into one) drawn with the theme's bricks.

namespace engine {
class Runtime;
struct AdOverlayStyle;
}  // namespace engine

namespace numbricks {
struct ThemePreset;
}

namespace numbricks::content {

engine::AdOverlayStyle AdLook(const ThemePreset& theme);

// Hands the look to the runtime's ad service. It is made again for every
// shown ad, so an ad wears the theme in force when it comes up.
void RegisterAdLook(engine::Runtime& runtime);

}  // namespace numbricks::content
