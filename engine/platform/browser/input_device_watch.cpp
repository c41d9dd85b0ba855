// The browser announces game pads itself (SDL hears them through the page's
// gamepad events) and has no device folder to watch: a controller may always
// be there, and nothing changes that a watch would have to report.
#include "engine/platform/sdl/input_device_watch.h"

namespace engine::sdl {

InputDeviceWatch::InputDeviceWatch(std::filesystem::path devices) : devices_(std::move(devices)) {}
InputDeviceWatch::~InputDeviceWatch() = default;
bool InputDeviceWatch::MayHaveController() const { return true; }
bool InputDeviceWatch::Changed() { return false; }
void InputDeviceWatch::WatchDirectory() {}

}  // namespace engine::sdl
