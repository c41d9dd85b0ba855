/*
 * Tries the backup names of a key in order and stops at the first that is free or already holds an
 * equal value, so no count of copies is stored.
 */
#include "progress/unreadable_backup.h"

namespace numbricks {

namespace {

std::string BackupKey(const std::string& key, int number) {
  std::string name = key + ".corrupt";
  return number == 1 ? name : name + "." + std::to_string(number);
}

}  // namespace

std::string BackUpUnreadable(ProgressWriter& writer, const std::string& key, const engine::PreferenceValue& value) {
  for (int number = 1;; ++number) {
    std::string backup = BackupKey(key, number);
    // Reading through the writer also finds a copy that still waits to be saved, so its name is
    // not reused.
    auto existing = writer.Read(backup);
    if (existing && *existing == value) return backup;
    if (existing) continue;
    writer.Write(backup, value);
    return backup;
  }
}

}  // namespace numbricks
