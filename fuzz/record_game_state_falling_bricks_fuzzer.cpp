// The saved record of the GameStateFallingBricks kind, read as a starting game reads it.

#include "record_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ReadGameRecord<numbricks::GameStateFallingBricks>(data, size);
  return 0;
}
