/*
 * Listens through one inotify descriptor on a device directory, or on its parent while the
 * directory is absent; Changed only drains the events, and MayHaveController scans the directory
 * afresh on each call.
 */
#include "engine/platform/sdl/input_device_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <string_view>

namespace engine::sdl {

namespace {

// IN_ATTRIB matters because a node may be created first and made readable later, which changes
// only its permissions.
constexpr std::uint32_t kDeviceEvents = IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM;
constexpr std::uint32_t kParentEvents = IN_CREATE | IN_MOVED_TO;

bool MayBeController(std::string_view name) { return name.starts_with("js") || name.starts_with("event"); }

}  // namespace

InputDeviceWatch::InputDeviceWatch(std::filesystem::path devices) : devices_(std::move(devices)) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ >= 0) WatchDirectory();
}

InputDeviceWatch::~InputDeviceWatch() {
  if (fd_ >= 0) close(fd_);
}

void InputDeviceWatch::WatchDirectory() {
  if (watch_ >= 0) inotify_rm_watch(fd_, watch_);
  watch_ = inotify_add_watch(fd_, devices_.c_str(), kDeviceEvents);
  watchingParent_ = watch_ < 0;
  if (watchingParent_) watch_ = inotify_add_watch(fd_, devices_.parent_path().c_str(), kParentEvents);
  if (watch_ < 0) {
    // With neither watch in place the descriptor becomes -1, which makes both queries answer true
    // from then on.
    close(fd_);
    fd_ = -1;
  }
}

bool InputDeviceWatch::MayHaveController() const {
  if (fd_ < 0) return true;
  std::error_code error;
  for (std::filesystem::directory_iterator it(devices_, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (MayBeController(name) && access(it->path().c_str(), R_OK) == 0) return true;
  }
  return false;
}

bool InputDeviceWatch::Changed() {
  if (fd_ < 0) return true;
  alignas(inotify_event) char buffer[4096];
  bool changed = false;
  // The descriptor is non-blocking, so read fails once the queue is empty and the loop ends
  // without waiting.
  for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) changed = true;
  // The directory itself came (or went): watch it, or its parent again.
  if (changed && (watchingParent_ || !std::filesystem::exists(devices_))) WatchDirectory();
  return changed;
}

}  // namespace engine::sdl
