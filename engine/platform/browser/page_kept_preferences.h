#pragma once
// The saves as a page keeps them: the store writes into the page's memory at
// once, and the browser's persistent storage gets the folder after the frame
// (save_sync.h). A browser may refuse that storage (private mode, storage
// blocked, its quota full); every write is then answered with why, as the
// desktop's refused writes are, so the game's save notice tells the player,
// and play goes on from the copy in memory, which is what later reads see.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/preferences.h"
#include "engine/core/write_outcome.h"

namespace engine::browser {

class PageKeptPreferences final : public PreferencesStore {
 public:
  // pageProblem: why the browser keeps nothing now (Written while it keeps
  // the saves).
  PageKeptPreferences(PreferencesStore& store, std::function<WriteOutcome()> pageProblem)
      : store_(store), pageProblem_(std::move(pageProblem)) {}

  std::optional<PreferenceValue> Get(const std::string& key) const override { return store_.Get(key); }
  ReadOutcome Read(const std::string& key) const override { return store_.Read(key); }
  std::map<std::string, PreferenceValue> All() const override { return store_.All(); }
  bool RecoveredFromDamage() const override { return store_.RecoveredFromDamage(); }
  std::optional<LostValues> Losses() const override { return store_.Losses(); }

  WriteOutcome Set(const std::string& key, const PreferenceValue& value) override { return Kept(store_.Set(key, value)); }
  WriteOutcome Delete(const std::string& key) override { return Kept(store_.Delete(key)); }
  WriteOutcome SetMany(const std::map<std::string, PreferenceValue>& entries) override {
    return Kept(store_.SetMany(entries));
  }

 private:
  // A write the store took is still lost with the page when the browser keeps nothing.
  WriteOutcome Kept(WriteOutcome stored) const {
    if (stored != WriteOutcome::Written) return stored;
    return pageProblem_();
  }

  PreferencesStore& store_;
  std::function<WriteOutcome()> pageProblem_;
};

}  // namespace engine::browser
