#pragma once
// A stand-in "Main" scene, registered before the content so that the real
// scene replaces it as soon as the content provides one. It gives the window,
// the script hook and the scene dump something to show until then.

namespace engine {
class Runtime;
}

namespace numbricks::app {

void RegisterPlaceholderScene(engine::Runtime& runtime);

}  // namespace numbricks::app
