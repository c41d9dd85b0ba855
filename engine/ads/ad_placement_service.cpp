/*
 * Runs ads by placement name on top of AdService, keeping a loading and a ready flag per name and
 * a list of weakly owned listeners. Initialize starts a load for each configured name; the load's
 * timer sets ready, a successful Show spends it, and closing the ad starts the next load. Show
 * returns nothing, so a refusal reaches listeners as an error followed by a Failed finish.
 */
#include "engine/ads/ad_placement_service.h"

#include <algorithm>

#include "engine/ads/ad_service.h"
#include "engine/core/runtime.h"

namespace engine {

AdPlacementService& AdPlacementService::Current(Runtime& runtime) { return runtime.ClassWide<AdPlacementService>(); }

AdPlacementService::AdPlacementService(Runtime& runtime) : ads_(AdService::Current(runtime)) {}

void AdPlacementService::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  for (const std::string& id : ads_.Settings().placements) Load(id);
}

void AdPlacementService::AddListener(const Object& owner, AdPlacementListener& listener) {
  // Entries of ended owners are swept only here; until the next registration they stay in the list
  // and are skipped.
  std::erase_if(listeners_, [](const Listener& l) { return Ended(l.owner); });
  listeners_.push_back({owner.Life(), &listener});
}

std::size_t AdPlacementService::ListenerCount() const {
  return static_cast<std::size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !Ended(l.owner); }));
}

bool AdPlacementService::IsReady(const std::string& placementId) const {
  auto it = placements_.find(placementId);
  return it != placements_.end() && it->second.ready;
}

template <class Report>
void AdPlacementService::Notify(Report report) {
  // A callback may add a listener and reallocate listeners_, which would break a loop over it. A
  // listener added meanwhile hears only the next report.
  const auto snapshot = listeners_;
  for (const Listener& entry : snapshot)
    if (!Ended(entry.owner)) report(*entry.listener);
}

void AdPlacementService::Load(const std::string& placementId) {
  Placement& placement = placements_[placementId];
  // A name listed twice in the settings still schedules one load.
  if (placement.loading || placement.ready) return;
  placement.loading = true;
  // The placement name stands for the unit: placements need no unit ids.
  ads_.ScheduleLoad(placementId, "placement", life_, [this, placementId] {
    Placement& loaded = placements_[placementId];
    // The flags change before the report, so a listener may call Show from OnPlacementReady.
    loaded.loading = false;
    loaded.ready = true;
    Notify([&](AdPlacementListener& l) { l.OnPlacementReady(placementId); });
  });
}

void AdPlacementService::Show(const std::string& placementId) {
  if (!IsReady(placementId)) {
    Notify([&](AdPlacementListener& l) { l.OnPlacementError("placement \"" + placementId + "\" is not ready"); });
    Notify([&](AdPlacementListener& l) { l.OnPlacementFinish(placementId, ShowResult::Failed); });
    return;
  }
  AdService& ads = ads_;
  AdService::ShowRequest request;
  request.format = placementId == ads.Settings().rewardedPlacement ? AdFormat::Rewarded : AdFormat::Interstitial;
  request.onClosed = [this, placementId, guard = std::weak_ptr<const LifeToken>(life_)](bool completed) {
    if (guard.expired()) return;
    const ShowResult result = completed ? ShowResult::Finished : ShowResult::Skipped;
    Notify([&](AdPlacementListener& l) { l.OnPlacementFinish(placementId, result); });
    // Loading follows the report, so a Show of the same name from inside OnPlacementFinish finds
    // it not ready.
    Load(placementId);
  };
  if (!ads.ShowFullScreen(std::move(request))) {
    Notify([&](AdPlacementListener& l) { l.OnPlacementError("another ad is on screen"); });
    Notify([&](AdPlacementListener& l) { l.OnPlacementFinish(placementId, ShowResult::Failed); });
    return;
  }
  // A refused show has returned above with ready still set, so the loaded ad can be tried again.
  placements_[placementId].ready = false;
  Notify([&](AdPlacementListener& l) { l.OnPlacementStart(placementId); });
}

}  // namespace engine

