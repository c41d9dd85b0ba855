#pragma once
// Placement names of the second ad service.

namespace numbricks {

struct PlacementId {
  static constexpr const char* Video = "video";
  static constexpr const char* RewardedVideo = "rewardedVideo";
  static constexpr const char* Banner = "banner";
};

}  // namespace numbricks
