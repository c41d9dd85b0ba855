#pragma once
// An environment variable set for the life of the object, then put back as it
// was (its old value, or unset). For settings meant only for a library's own
// start-up in this process: programs started later (the browser a link
// opens) inherit the environment, and they must get the player's.
//
// The environment is process-wide and not guarded against other threads:
// use it only while no other thread reads it (start-up, before any start).

#include <optional>
#include <string>

namespace engine::sdl {

class EnvironmentOverride {
 public:
  EnvironmentOverride(std::string name, const std::string& value);
  ~EnvironmentOverride();
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace engine::sdl
