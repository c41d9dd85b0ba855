#pragma once
// Sits on the game-over view: every time the view is shown it asks for an
// interstitial, unless "no_ads" is owned. No interval applies here, but the
// ad waits: the finished board and the final score stay on screen for delay
// seconds of unscaled time first, and a view hidden before then asks for none.

#include "engine/core/component.h"

namespace numbricks {

class GameOverAds : public engine::Component {
 public:
  float delay = 2.0f;

  std::string TypeName() const override { return "GameOverAds"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Each showing of the view has its own wait; a wait of an earlier showing ends silently.
  int showing_ = 0;
};

}  // namespace numbricks
