#include "engine/storage/bounded_waits.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "engine/storage/sqlite_support.h"

namespace engine::sqlite {

// The system's VFS with a sleep of its own. It must come first: SQLite hands
// the sleep a pointer to the sqlite3_vfs, from which the rest is found. The
// system's own calls keep their data (pAppData), which they rely on.
struct BoundedWaits::Vfs {
  sqlite3_vfs vfs;
  sqlite3_vfs* system = nullptr;
  std::string name;
  Clock::time_point deadline = Clock::time_point::max();

  static int Sleep(sqlite3_vfs* raw, int microseconds) {
    auto* self = reinterpret_cast<Vfs*>(raw);
    const auto now = Clock::now();
    if (now >= self->deadline || microseconds <= 0) return 0;
    const auto wanted = std::chrono::microseconds(microseconds);
    const auto slept = std::min<Clock::duration>(wanted, self->deadline - now);
    std::this_thread::sleep_for(slept);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(slept).count());
  }
};

BoundedWaits::BoundedWaits() : vfs_(std::make_unique<Vfs>()) {
  ConfigureOnce();
  vfs_->system = sqlite3_vfs_find(nullptr);
  vfs_->vfs = *vfs_->system;
  char name[48];
  std::snprintf(name, sizeof name, "numbricks-bounded-%p", static_cast<void*>(vfs_.get()));
  vfs_->name = name;
  vfs_->vfs.zName = vfs_->name.c_str();
  vfs_->vfs.pNext = nullptr;
  vfs_->vfs.xSleep = &Vfs::Sleep;
  sqlite3_vfs_register(&vfs_->vfs, 0);
}

BoundedWaits::~BoundedWaits() { sqlite3_vfs_unregister(&vfs_->vfs); }

const char* BoundedWaits::VfsName() const { return vfs_->name.c_str(); }

void BoundedWaits::StartBudget(std::chrono::milliseconds budget) { vfs_->deadline = Clock::now() + budget; }

}  // namespace engine::sqlite
