/*
 * Switches the saves from memory to the real store once, carrying the held writes over.
 */
#include "engine/storage/late_opened_store.h"

#include <utility>

namespace engine {

LateOpenedStore::LateOpenedStore(Opener open, bool openNow) : open_(std::move(open)) {
  if (openNow) Open();
}

void LateOpenedStore::Open() {
  if (opened_) return;
  // If the opener throws, opened_ stays null and held_ keeps its values for the next try.
  std::unique_ptr<PreferencesStore> store = open_();
  if (const auto written = held_.All(); !written.empty()) store->SetMany(written);
  opened_ = std::move(store);
  held_ = MemoryPreferences();
}

PreferencesStore& LateOpenedStore::Current() const {
  if (opened_) return *opened_;
  return held_;
}

}  // namespace engine
