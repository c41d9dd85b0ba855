#pragma once
// Whether the game needs frames on its own, without new input: the main loop
// draws every frame while something moves and sleeps in the event queue
// otherwise.

namespace engine {
class Runtime;
}

namespace numbricks::app {

enum class Activity {
  Idle,     // nothing will change until input arrives
  Frozen,   // work is waiting, but the time scale holds it still (paused)
  Moving,   // something animates: draw every frame
};

Activity SceneActivity(engine::Runtime& runtime);

}  // namespace numbricks::app
