#pragma once
// Game controllers (SDL's game-controller interface, hot-plugged) as the
// keys they stand for: the d-pad and the left stick are the arrows, A is
// Return, B is Escape, X, Y and Back are 1, 2 and 3 (the figures of the
// block game), the shoulder buttons are Page Up and Page Down (the shell
// switches games with them), Start is P (pause).
//
// The subsystem starts after the first frame is on screen, and only once a
// device that may be a controller is plugged in (input_device_watch.h): its
// table of controller mappings and its device scan cost about 0.4 MB and
// 2 ms, for nothing on a machine without a controller. Controllers plugged
// in before or after it starts all arrive as device-added events.

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>

#include "engine/input/input.h"
#include "engine/platform/sdl/input_device_watch.h"

namespace engine::sdl {

class GameControllers {
 public:
  // devices: where the input devices appear (tests give a directory of their own).
  explicit GameControllers(std::filesystem::path devices = "/dev/input") : devices_(std::move(devices)) {}
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;
  ~GameControllers();

  // Starts watching for controllers, and SDL's subsystem if one may be
  // there already; later calls do nothing.
  void Start();
  // Starts SDL's subsystem once a device that may be a controller came;
  // cheap (nothing is waited for), for between frames.
  void Poll();
  // Whether SDL's game-controller subsystem runs.
  bool Listening() const { return started_; }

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
  void StartSubsystem();

  std::filesystem::path devices_;
  std::optional<InputDeviceWatch> watch_;  // until the subsystem is asked to start
  bool tried_ = false;    // the subsystem was asked once, whatever the answer
  bool started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<SDL_JoystickID, Stick> sticks_;
};

}  // namespace engine::sdl
