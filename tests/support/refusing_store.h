#pragma once
// A store in memory whose writes can be made to fail the way a disk fails:
// while refuse is set, every write answers it and changes nothing, as the
// SQLite store does; while failReads is set every read fails. It counts the
// transactions that landed.

#include <map>
#include <optional>
#include <string>

#include "engine/core/preferences.h"

namespace testing_support {

class RefusingStore final : public engine::PreferencesStore {
 public:
  engine::WriteOutcome refuse = engine::WriteOutcome::Written;
  bool recovered = false;
  // While set, every read fails (as with another program's locks held).
  bool failReads = false;

  std::optional<engine::PreferenceValue> Get(const std::string& key) const override { return Read(key).value; }
  engine::ReadOutcome Read(const std::string& key) const override {
    if (failReads) return {std::nullopt, true};
    return {memory_.Get(key), false};
  }
  engine::WriteOutcome Set(const std::string& key, const engine::PreferenceValue& value) override {
    return Refused() ? refuse : Landed(memory_.Set(key, value));
  }
  engine::WriteOutcome Delete(const std::string& key) override {
    return Refused() ? refuse : Landed(memory_.Delete(key));
  }
  std::map<std::string, engine::PreferenceValue> All() const override { return memory_.All(); }
  engine::WriteOutcome SetMany(const std::map<std::string, engine::PreferenceValue>& entries) override {
    return Refused() ? refuse : Landed(memory_.SetMany(entries));
  }
  bool RecoveredFromDamage() const override { return recovered; }

  // What the store holds, failing reads or not.
  std::string Peek(const std::string& key) const {
    const auto value = memory_.Get(key);
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : "<none>";
  }

  int Transactions() const { return transactions_; }
  int Refusals() const { return refusals_; }

 private:
  bool Refused() {
    if (refuse == engine::WriteOutcome::Written) return false;
    ++refusals_;
    return true;
  }
  engine::WriteOutcome Landed(engine::WriteOutcome outcome) {
    ++transactions_;
    return outcome;
  }

  engine::MemoryPreferences memory_;
  int transactions_ = 0;
  int refusals_ = 0;
};

}  // namespace testing_support
