/*
 * Copies a variable's old value before overwriting it, since getenv's pointer need not survive
 * setenv, and puts that copy back, or unsets the variable, on destruction.
 */
#include "engine/platform/sdl/environment_override.h"

#include <cstdlib>

namespace engine::sdl {

EnvironmentOverride::EnvironmentOverride(std::string name, const std::string& value) : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) previous_ = old;
  setenv(name_.c_str(), value.c_str(), 1);
}

EnvironmentOverride::~EnvironmentOverride() {
  if (previous_) setenv(name_.c_str(), previous_->c_str(), 1);
  else unsetenv(name_.c_str());
}

}  // namespace engine::sdl
