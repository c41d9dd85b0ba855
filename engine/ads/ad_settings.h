#pragma once
// How the local ad service behaves: whether it serves at all, how long a load
// and a shown ad take, and the ad unit ids and placement names it answers to.
//
// The ids belong to whoever ships the game, so they come from a settings file
// (content/ads.json) and never from code. A service without ids loads nothing.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

struct AdSettings {
  // Off: nothing ever loads and no ad is ever shown.
  bool enabled = true;
  // Unscaled seconds from a load request to the ad being ready.
  double loadDelaySeconds = 1.0;
  // Unscaled seconds a shown ad runs before it has been watched to its end.
  double interstitialSeconds = 5.0;
  double rewardedSeconds = 15.0;
  // An interstitial's close control works only after this many seconds.
  double interstitialCloseDelaySeconds = 2.0;

  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;

  // Placements of the placement service, each loaded when it starts.
  std::vector<std::string> placements;
  // The placement that plays as a rewarded ad; the others play as interstitials.
  std::string rewardedPlacement;

  // The copy of our own house ad. It says what the game holds, which changes
  // as the game grows, so it lives in the settings file next to the rest.
  // Empty: that line stays blank.
  std::string houseAdTitle;
  std::string houseAdPitch;

  friend bool operator==(const AdSettings&, const AdSettings&) = default;
};

// Settings from JSON text. A member that is absent keeps its default; a member
// of the wrong kind or out of range keeps its default and writes one error
// line naming it; unknown members are reported too, since they are usually
// misspelt ones. Text that is not a JSON object gives the defaults with the
// service switched off, so a broken file never shows half-configured ads.
AdSettings ParseAdSettings(std::string_view text, Log& log, std::string_view source = "ad settings");

// Settings from a file, as ParseAdSettings; a file that cannot be read gives
// the defaults with the service off and one error line naming the path.
AdSettings LoadAdSettings(const std::filesystem::path& path, Log& log);

}  // namespace engine
