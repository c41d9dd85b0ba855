#pragma once
// The key-value preferences store: strings and integers by key.
//
// A key holds one value, a string or an integer; writing a key replaces its
// value whatever its kind. Every write is durable once it returns.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<std::string, std::int64_t>;

class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;

  virtual std::optional<PreferenceValue> Get(const std::string& key) const = 0;
  virtual void Set(const std::string& key, const PreferenceValue& value) = 0;
  virtual void Delete(const std::string& key) = 0;
  // Every key with its value, sorted by key.
  virtual std::map<std::string, PreferenceValue> All() const = 0;
  // Writes all entries together: either every one lands or none does.
  virtual void SetMany(const std::map<std::string, PreferenceValue>& entries) = 0;

  bool HasKey(const std::string& key) const { return Get(key).has_value(); }
  // A string under key, or fallback when the key is absent or holds an integer.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  // An integer under key, or fallback when the key is absent or holds a string.
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetString(const std::string& key, const std::string& value) { Set(key, PreferenceValue{value}); }
  void SetInt(const std::string& key, int value) { Set(key, PreferenceValue{static_cast<std::int64_t>(value)}); }
};

// A store that lives in memory only, for tests and for runs without a disk.
class MemoryPreferences final : public PreferencesStore {
 public:
  std::optional<PreferenceValue> Get(const std::string& key) const override;
  void Set(const std::string& key, const PreferenceValue& value) override;
  void Delete(const std::string& key) override { values_.erase(key); }
  std::map<std::string, PreferenceValue> All() const override { return values_; }
  void SetMany(const std::map<std::string, PreferenceValue>& entries) override;

  int WriteCount() const { return writes_; }

 private:
  std::map<std::string, PreferenceValue> values_;
  int writes_ = 0;
};

}  // namespace engine
