/*
 * Checks two environment variables and at most one path, never connecting: a non-empty address
 * counts unchecked, an empty one as unset.
 */
#include "engine/platform/sdl/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace engine::sdl {

bool SessionBusKnown() {
  if (const char* address = std::getenv(kSessionBusVariable); address && *address) return true;
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  struct stat bus {};
  return runtimeDir && *runtimeDir && stat((std::string(runtimeDir) + "/bus").c_str(), &bus) == 0;
}

}  // namespace engine::sdl
