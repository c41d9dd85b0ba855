#pragma once
// Ad settings for tests: the house ad unit ids, with the timings each test
// picks so that its ads load, run and close when it expects them to.

#include <string>
#include <utility>
#include <vector>

#include "engine/ads/ad_settings.h"

namespace testing_support {

// Unscaled seconds, as the settings keep them.
struct AdTimings {
  double load = 0;
  double interstitial = 0;
  double closeAfter = 0;  // an interstitial's close control works from then on
  double rewarded = 0;
};

inline engine::AdSettings HouseAds(const AdTimings& timings) {
  engine::AdSettings s;
  s.loadDelaySeconds = timings.load;
  s.interstitialSeconds = timings.interstitial;
  s.interstitialCloseDelaySeconds = timings.closeAfter;
  s.rewardedSeconds = timings.rewarded;
  s.bannerUnitId = "house-banner";
  s.interstitialUnitId = "house-interstitial";
  s.rewardedUnitId = "house-rewarded";
  return s;
}

// The same with the placement service's placements: "video", the rewarded
// "rewardedVideo", then more.
inline engine::AdSettings HouseAdsWithPlacements(const AdTimings& timings, std::vector<std::string> more = {}) {
  engine::AdSettings s = HouseAds(timings);
  s.placements = {"video", "rewardedVideo"};
  for (auto& placement : more) s.placements.push_back(std::move(placement));
  s.rewardedPlacement = "rewardedVideo";
  return s;
}

}  // namespace testing_support
