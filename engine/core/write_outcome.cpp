/*
 * Turns a write outcome into a fixed phrase; the phrases are string literals, so the pointer stays
 * valid and is not freed.
 */
#include "engine/core/write_outcome.h"

namespace engine {

const char* DescribeWriteProblem(WriteOutcome outcome) {
  switch (outcome) {
    case WriteOutcome::Written:
      return "nothing is wrong";
    case WriteOutcome::DiskFull:
      return "the disk is full";
    case WriteOutcome::ReadOnly:
      return "the save file is read-only";
    case WriteOutcome::Busy:
      return "another program is using the save file";
    case WriteOutcome::NotKept:
      return "this browser keeps no saves";
    case WriteOutcome::Failed:
      // Failed shares the general phrase below with any value outside the enum.
      break;
  }
  return "the save file cannot be written";
}

}  // namespace engine
