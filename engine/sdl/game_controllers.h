#pragma once
// Game controllers (SDL's game-controller interface, hot-plugged) as the
// keys they stand for: the d-pad and the left stick are the arrows, A is
// Return, B is Escape, X, Y and Back are 1, 2 and 3 (the figures of the
// block game), the shoulder buttons are Page Up and Page Down (the shell
// switches games with them), Start is P (pause).
//
// The subsystem starts after the first frame is on screen: scanning for
// devices would only delay it, and controllers plugged in before or after
// both arrive as device-added events.

#include <SDL.h>

#include <map>
#include <optional>

#include "engine/input.h"

namespace engine::sdl {

class GameControllers {
 public:
  GameControllers() = default;
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;
  ~GameControllers();

  // Starts listening for controllers; later calls do nothing.
  void Start();

  // Queues the key a controller event stands for; false for other events.
  bool Handle(const SDL_Event& event, Input& input);

  // The key a button stands for, if any.
  static std::optional<Key> KeyOfButton(Uint8 button);

 private:
  struct Stick {
    Key x = Key::Unknown;  // the arrow held along each axis, if any
    Key y = Key::Unknown;
  };

  void Axis(const SDL_ControllerAxisEvent& event, Input& input);

  bool tried_ = false;    // asked once, whatever the answer
  bool started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<SDL_JoystickID, Stick> sticks_;
};

}  // namespace engine::sdl
