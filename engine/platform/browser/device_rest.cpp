// The page's audio is suspended while quiet and resumed for the next sound;
// the device stays open, so its audio is made once per page.
#include "engine/platform/sdl/device_rest.h"

#include <emscripten.h>

namespace engine::sdl {

namespace {

EM_JS(void, SetPageAudioRunning, (int running), {
  var audio = Module["SDL2"] && Module["SDL2"].audioContext;
  if (!audio) return;
  if (running) audio.resume(); else audio.suspend();
});

}  // namespace

bool RestDevice(SDL_AudioDeviceID) {
  SetPageAudioRunning(0);
  return false;
}

void WakeDevice(SDL_AudioDeviceID) { SetPageAudioRunning(1); }

}  // namespace engine::sdl
