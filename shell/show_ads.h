#pragma once
// Asks for an interstitial at most once per interval, counted in unscaled
// time across every ShowAds of the run; silent when "no_ads" is owned. The
// scene binds Show to user-interface events.

#include <string>

#include "engine/core/component.h"

namespace numbricks {

class ShowAds : public engine::Component {
 public:
  // Least unscaled seconds between two requests.
  float interval = 30;

  void Show();

  // Unscaled time of the last request by any ShowAds of the runtime; 0 at
  // start, so nothing is asked for during the first interval of the run.
  static double LastAdsTime(engine::Runtime& runtime);

  std::string TypeName() const override { return "ShowAds"; }

 private:
  struct Clock {
    double lastAdsTime = 0;
  };
};

}  // namespace numbricks
