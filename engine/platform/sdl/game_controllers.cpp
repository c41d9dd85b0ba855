/*
 * Turns controller events into key presses and releases on Input. Start sets up a device watch,
 * and Start or a later Poll swaps it for SDL's subsystem once a controller may be present. From
 * then on Handle opens and closes controllers as they come and go, maps buttons through a fixed
 * table, and passes stick movement to Axis, which remembers the arrow held on each axis.
 */
#include "engine/platform/sdl/game_controllers.h"

#include <cstdlib>

namespace engine::sdl {
namespace {

// A stick counts as an arrow past this share of its travel, and lets go below
// the lower one, so a stick resting near the threshold does not chatter.
constexpr int kPressAt = 16000;
// Between the two limits nothing changes: at 12000 a held arrow stays held, and a released one
// stays released.
constexpr int kReleaseAt = 10000;

}  // namespace

// The controllers are closed before the subsystem they belong to is shut down.
GameControllers::~GameControllers() {
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllers::Start() {
  // Either a watch is running or the subsystem has already been asked for; both make a repeated
  // call do nothing.
  if (tried_ || watch_) return;
  watch_.emplace(devices_);
  if (watch_->MayHaveController()) StartSubsystem();
}

void GameControllers::Poll() {
  // Once the subsystem has been asked for, watch_ is empty and this does nothing.
  if (watch_ && watch_->Changed() && watch_->MayHaveController()) StartSubsystem();
}

void GameControllers::StartSubsystem() {
  // From here SDL follows the devices itself.
  watch_.reset();
  // Set even if the start fails, so that Start does not create a new watch and try again.
  tried_ = true;
  // Without a joystick layer the game simply has no controllers.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

std::optional<Key> GameControllers::KeyOfButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_A: return Key::Return;
    case SDL_CONTROLLER_BUTTON_B: return Key::Escape;
    case SDL_CONTROLLER_BUTTON_X: return Key::Digit1;
    case SDL_CONTROLLER_BUTTON_Y: return Key::Digit2;
    case SDL_CONTROLLER_BUTTON_BACK: return Key::Digit3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PageUp;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::PageDown;
    case SDL_CONTROLLER_BUTTON_START: return Key::P;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return Key::Undo;
    default: return std::nullopt;
  }
}

bool GameControllers::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // In an added event, which is a device index; removal, button and axis events carry the
      // instance id. The map is therefore keyed by the id taken from the opened controller.
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = open_.find(event.cdevice.which); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
      }
      sticks_.erase(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // A button without a key is still reported as handled, just with nothing queued.
      if (auto key = KeyOfButton(event.cbutton.button)) input.QueueKey(*key, event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      Axis(event.caxis, input);
      return true;
    default:
      return false;
  }
}

void GameControllers::Axis(const SDL_ControllerAxisEvent& event, Input& input) {
  const bool horizontal = event.axis == SDL_CONTROLLER_AXIS_LEFTX;
  if (!horizontal && event.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  // The first movement of a stick creates its entry, with no arrow held on either axis.
  Key& held = horizontal ? sticks_[event.which].x : sticks_[event.which].y;
  const int value = event.value;
  Key wanted = held;
  if (std::abs(value) >= kPressAt)
    wanted = horizontal ? (value < 0 ? Key::Left : Key::Right) : (value < 0 ? Key::Up : Key::Down);
  else if (std::abs(value) < kReleaseAt)
    wanted = Key::Unknown;
  // Motion events arrive for every small change, so a key is queued only when the arrow differs.
  if (wanted == held) return;
  // The old arrow is released before the new one is pressed. A jump from 20000 to -20000 on the
  // horizontal axis queues Right up, then Left down.
  if (held != Key::Unknown) input.QueueKey(held, false);
  if (wanted != Key::Unknown) input.QueueKey(wanted, true);
  held = wanted;
}

}  // namespace engine::sdl
