#pragma once
// The key-value preferences store: strings and integers by key.
//
// A key holds one value, a string or an integer; writing a key replaces its
// value whatever its kind. Every write that answers Written is durable once
// it returns; any other answer means the store is unchanged (see
// write_outcome.h), so the caller still holds the only copy of its data.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/lost_values.h"
#include "engine/core/write_outcome.h"

namespace engine {

using PreferenceValue = std::variant<std::string, std::int64_t>;

// A read that may fail: a failed read (the file locked by another program,
// an I/O error) says nothing of the key, which must not be taken for absent.
struct ReadOutcome {
  std::optional<PreferenceValue> value;
  bool failed = false;
};

class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;

  // The value under key; none when it is absent or the read failed.
  virtual std::optional<PreferenceValue> Get(const std::string& key) const = 0;
  // The same, telling a failed read from an absent key.
  virtual ReadOutcome Read(const std::string& key) const { return {Get(key), false}; }
  virtual WriteOutcome Set(const std::string& key, const PreferenceValue& value) = 0;
  virtual WriteOutcome Delete(const std::string& key) = 0;
  // Every key with its value, sorted by key.
  virtual std::map<std::string, PreferenceValue> All() const = 0;
  // Writes all entries together: either every one lands or none does.
  virtual WriteOutcome SetMany(const std::map<std::string, PreferenceValue>& entries) = 0;
  // True when the store found its file damaged on opening and rebuilt it
  // from what could still be read: some values may be older or missing.
  virtual bool RecoveredFromDamage() const { return false; }
  // After such a rebuild, what it could not carry over; none when the store
  // was not rebuilt or cannot tell.
  virtual std::optional<LostValues> Losses() const { return std::nullopt; }

  bool HasKey(const std::string& key) const { return Get(key).has_value(); }
  // A string under key, or fallback when the key is absent or holds an integer.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  // An integer under key, or fallback when the key is absent or holds a string.
  int GetInt(const std::string& key, int fallback = 0) const;
  WriteOutcome SetString(const std::string& key, const std::string& value) { return Set(key, PreferenceValue{value}); }
  WriteOutcome SetInt(const std::string& key, int value) {
    return Set(key, PreferenceValue{static_cast<std::int64_t>(value)});
  }
};

// A store that lives in memory only, for tests and for runs without a disk.
class MemoryPreferences final : public PreferencesStore {
 public:
  std::optional<PreferenceValue> Get(const std::string& key) const override;
  WriteOutcome Set(const std::string& key, const PreferenceValue& value) override;
  WriteOutcome Delete(const std::string& key) override;
  std::map<std::string, PreferenceValue> All() const override { return values_; }
  WriteOutcome SetMany(const std::map<std::string, PreferenceValue>& entries) override;

  int WriteCount() const { return writes_; }

 private:
  std::map<std::string, PreferenceValue> values_;
  int writes_ = 0;
};

}  // namespace engine
