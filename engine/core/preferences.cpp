/*
 * Typed reads built on the virtual Get, and a store that keeps its values in a map. An absent key,
 * a failed read and a value of the other kind all end in the caller's fallback.
 */
#include "engine/core/preferences.h"

#include <limits>

namespace engine {

std::string PreferencesStore::GetString(const std::string& key, const std::string& fallback) const {
  auto value = Get(key);
  if (!value) return fallback;
  if (auto* text = std::get_if<std::string>(&*value)) return *text;
  return fallback;
}

int PreferencesStore::GetInt(const std::string& key, int fallback) const {
  auto value = Get(key);
  if (!value) return fallback;
  if (auto* number = std::get_if<std::int64_t>(&*value)) {
    // Stored integers have 64 bits; one outside int, such as 3000000000, gives the fallback rather
    // than a truncated number.
    if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(*number);
  }
  return fallback;
}

std::optional<PreferenceValue> MemoryPreferences::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

WriteOutcome MemoryPreferences::Set(const std::string& key, const PreferenceValue& value) {
  values_[key] = value;
  ++writes_;
  return WriteOutcome::Written;
}

WriteOutcome MemoryPreferences::Delete(const std::string& key) {
  // Erasing an absent key also answers Written, and deletions leave writes_ as it was.
  values_.erase(key);
  return WriteOutcome::Written;
}

WriteOutcome MemoryPreferences::SetMany(const std::map<std::string, PreferenceValue>& entries) {
  for (const auto& [key, value] : entries) values_[key] = value;
  // A batch counts as one write, however many entries it holds.
  ++writes_;
  return WriteOutcome::Written;
}

}  // namespace engine
