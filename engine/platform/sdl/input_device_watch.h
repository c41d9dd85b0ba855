#pragma once
// Whether an input device that may be a game controller is plugged in, and
// word when that may have changed, from the device directory of the kernel's
// input layer. A controller shows there as a joystick node ("js<N>") or an
// event node ("event<N>") the player may read: the desktop gives the player
// access to joysticks, while keyboards and mice stay closed to programs.
//
// Cheap to keep: one inotify descriptor, read without waiting. Where the
// directory cannot be watched (no inotify), every check answers "maybe",
// so controllers are never missed.

#include <filesystem>

namespace engine::sdl {

class InputDeviceWatch {
 public:
  explicit InputDeviceWatch(std::filesystem::path devices = "/dev/input");
  ~InputDeviceWatch();
  InputDeviceWatch(const InputDeviceWatch&) = delete;
  InputDeviceWatch& operator=(const InputDeviceWatch&) = delete;

  // True when a readable joystick or event node is there now (or when the
  // directory cannot be watched).
  bool MayHaveController() const;
  // True when devices came, went or changed their access since the last
  // call; reads what the watch gathered, never waits.
  bool Changed();

 private:
  // Watches the directory, or its parent until the directory appears.
  void WatchDirectory();

  std::filesystem::path devices_;
  // The browser's watch has no folder to watch and leaves these be.
  [[maybe_unused]] int fd_ = -1;
  [[maybe_unused]] int watch_ = -1;
  [[maybe_unused]] bool watchingParent_ = false;
};

}  // namespace engine::sdl
