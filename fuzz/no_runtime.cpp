// The record readers run here without a runtime: they are handed their store
// and log. The progress record's own source still names the one way to the
// current runtime's instance, so it must link; reaching it is a mistake of
// the harness.

#include <cstdio>
#include <cstdlib>

#include "engine/core/runtime.h"

namespace engine {

Runtime& Runtime::Current() {
  std::fputs("fuzz: a reader reached for the runtime\n", stderr);
  std::abort();
}

}  // namespace engine
