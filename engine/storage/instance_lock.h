#pragma once
// One copy of the game at a time per data directory. Two copies on the same
// saves would each keep their own coins and boards in memory and the one
// that saves last would win; two starting together on a damaged store would
// both repair it. The first copy takes a lock on a file in the data
// directory that the operating system drops when the process ends, however
// it ends, so a killed game never keeps the next one out. A second launch
// finds the lock held, asks the running copy to bring its window forward
// and leaves.
//
// The lock file ("numbricks.lock") holds the running copy's process id, for
// the second launch's message, and is never removed: removing it would let
// a third launch lock a new file while the second still holds the old one.
// A platform without such locks (or a medium where the file cannot be made)
// runs unlocked.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class InstanceLock {
 public:
  static constexpr const char* kFileName = "numbricks.lock";

  // Who holds the lock, when Take finds it held.
  struct Held {
    long processId = 0;  // 0 when the holder's id cannot be read
  };

  // Takes the lock of dir (creating the lock file when missing). An empty
  // lock when the lock cannot be had here at all (why() says so); Held when
  // another process, or another open of this process, holds it.
  static std::optional<InstanceLock> Take(const std::filesystem::path& dir, Held* held);
  // True when some process holds dir's lock. Takes nothing and creates
  // nothing, so a reader (an export) can ask without keeping a game out.
  static bool IsHeld(const std::filesystem::path& dir);
  // Asks the holder of dir's lock to bring its window forward.
  static void AskToComeForward(const std::filesystem::path& dir);

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  // False when the game runs without a lock (see Take).
  bool Locked() const { return fd_ >= 0; }
  // Why the game runs without a lock; empty when it holds one.
  const std::string& Why() const { return why_; }
  // True once for every request of AskToComeForward since the last call;
  // cheap enough to ask every frame (one stat of an open file).
  bool TakeForwardRequest();

 private:
  InstanceLock(int fd, std::string why);

  int fd_ = -1;
  std::string why_;
  long long lastStamp_ = 0;  // the lock file's change time last seen, in ns
};

}  // namespace engine
