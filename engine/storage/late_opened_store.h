#pragma once
// The saves of a player with nothing saved yet, whose store opens only when
// asked. Until then there is nothing to read, so the saves are an empty store
// in memory; Open makes the real store, hands it what was written meanwhile,
// and every call goes to it from then on.
//
// The browser's first frame is the reason: opening the file store runs, and
// so first compiles, much of SQLite, and a new player's first frame reads
// nothing from it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/preferences.h"

namespace engine {

class LateOpenedStore final : public PreferencesStore {
 public:
  using Opener = std::function<std::unique_ptr<PreferencesStore>()>;

  // openNow: something is saved already, so the store is opened at once
  // (its values are read from the start, a damaged file is repaired).
  LateOpenedStore(Opener open, bool openNow);

  // Opens the real store the first time (what the opener throws comes out
  // here, and a later call tries again); later calls do nothing. The writes
  // held until now were answered Written: the real store takes them in one
  // write, and reports a refusal of its own, as it does any other.
  void Open();
  bool IsOpen() const { return opened_ != nullptr; }

  std::optional<PreferenceValue> Get(const std::string& key) const override { return Current().Get(key); }
  ReadOutcome Read(const std::string& key) const override { return Current().Read(key); }
  WriteOutcome Set(const std::string& key, const PreferenceValue& value) override { return Current().Set(key, value); }
  WriteOutcome Delete(const std::string& key) override { return Current().Delete(key); }
  std::map<std::string, PreferenceValue> All() const override { return Current().All(); }
  WriteOutcome SetMany(const std::map<std::string, PreferenceValue>& entries) override {
    return Current().SetMany(entries);
  }
  bool RecoveredFromDamage() const override { return Current().RecoveredFromDamage(); }
  std::optional<LostValues> Losses() const override { return Current().Losses(); }

 private:
  PreferencesStore& Current() const;

  Opener open_;
  std::unique_ptr<PreferencesStore> opened_;
  // What was written before the store opened (the real store starts empty,
  // so deletes need no carrying over).
  mutable MemoryPreferences held_;
};

}  // namespace engine
