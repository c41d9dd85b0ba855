#pragma once
// What a sound device does after a quiet second. On the desktop it closes,
// so the sound server can sleep, and opens again for the next sound. A page
// keeps its device and suspends the page's audio instead: making the page's
// audio again costs about a tenth of a second, in the frame of the sound
// that wakes it, and a suspended one costs nothing.

#include <SDL.h>

namespace engine::sdl {

// Lets a quiet, open device rest; true when that closed it.
bool RestDevice(SDL_AudioDeviceID device);
// Brings back a device that rested without closing.
void WakeDevice(SDL_AudioDeviceID device);

}  // namespace engine::sdl
