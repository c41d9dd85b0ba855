#include "engine/platform/sdl/device_rest.h"

namespace engine::sdl {

// Closing waits for a running callback; the next sound opens it again.
bool RestDevice(SDL_AudioDeviceID device) {
  SDL_CloseAudioDevice(device);
  return true;
}

void WakeDevice(SDL_AudioDeviceID) {}

}  // namespace engine::sdl
