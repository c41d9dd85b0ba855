#pragma once
// Everything the game ships with: named assets (themes, sounds, effects,
// templates) and the scenes, registered with a runtime before the first scene
// loads.

namespace engine {
class Runtime;
}

namespace numbricks::content {

// The scene the game opens with.
inline constexpr const char* kMainScene = "Main";

void RegisterContent(engine::Runtime& runtime);

}  // namespace numbricks::content
