#pragma once
// SQLite waits by sleeping: for a lock another program holds (as long as
// the busy timeout says) and, in write-ahead-log mode, for the shared index
// when another program holds locks on it, where it retries for about ten
// seconds whatever the timeout, reads included. A store gives each of its
// calls a time budget: its connection sleeps through this budget only, and
// once the budget is spent every sleep returns at once, so the call ends
// (refused, or a read that failed) within about the budget.
//
// The budget travels with one connection's file system layer (its own
// SQLite VFS, which passes everything else to the system's), so no state is
// shared between stores.

#include <chrono>
#include <memory>
#include <string>

namespace engine::sqlite {

class BoundedWaits {
 public:
  using Clock = std::chrono::steady_clock;

  BoundedWaits();
  BoundedWaits(const BoundedWaits&) = delete;
  BoundedWaits& operator=(const BoundedWaits&) = delete;
  ~BoundedWaits();

  // The VFS name to open the store's connections with.
  const char* VfsName() const;
  // From now on, sleeps end budget from now.
  void StartBudget(std::chrono::milliseconds budget);

 private:
  struct Vfs;
  std::unique_ptr<Vfs> vfs_;
};

}  // namespace engine::sqlite
