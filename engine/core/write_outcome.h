#pragma once
// What became of a write to the preferences store. Anything but Written
// means the store still holds what it held before the write: nothing of it
// landed, and the caller keeps its data to try again.

namespace engine {

enum class WriteOutcome {
  Written,
  DiskFull,  // no space left on the device (or over the quota)
  ReadOnly,  // the file or the medium refuses writes
  Busy,      // another program holds the store's write lock
  Failed,    // any other refusal (an I/O error, a damaged file)
  NotKept,   // nothing is kept between runs (a browser that refuses storage)
};

// "the disk is full", "the save file is read-only", ...: the reason in words
// a player understands, to follow "Progress is not being saved: ".
const char* DescribeWriteProblem(WriteOutcome outcome);

}  // namespace engine
