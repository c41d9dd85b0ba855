#pragma once
// A store in memory whose writes can be made to fail the way a disk fails:
// while refuse is set, every write answers it and changes nothing, as the
// SQLite store does. It counts the transactions that landed.

#include <map>
#include <optional>
#include <string>

#include "engine/core/preferences.h"

namespace testing_support {

class RefusingStore final : public engine::PreferencesStore {
 public:
  engine::WriteOutcome refuse = engine::WriteOutcome::Written;
  bool recovered = false;

  std::optional<engine::PreferenceValue> Get(const std::string& key) const override { return memory_.Get(key); }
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
