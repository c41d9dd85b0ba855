#include "progress/unreadable_backup.h"

namespace numbricks {

namespace {

std::string BackupKey(const std::string& key, int number) {
  std::string name = key + ".corrupt";
  return number == 1 ? name : name + "." + std::to_string(number);
}

}  // namespace

std::string BackUpUnreadable(engine::PreferencesStore& prefs, const std::string& key,
                             const engine::PreferenceValue& value) {
  for (int number = 1;; ++number) {
    std::string backup = BackupKey(key, number);
    auto existing = prefs.Get(backup);
    if (existing && *existing == value) return backup;
    if (existing) continue;
    prefs.Set(backup, value);
    // Read back: a store that failed to write reports it itself, but the
    // caller must know too, to say in its error line that nothing was kept.
    auto stored = prefs.Get(backup);
    return stored && *stored == value ? backup : std::string();
  }
}

}  // namespace numbricks
