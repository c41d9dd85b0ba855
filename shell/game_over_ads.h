#pragma once
// Sits on the game-over view: every time the view is shown it asks for an
// interstitial, unless "no_ads" is owned. No interval applies here.

#include <string>

#include "engine/component.h"

namespace numbricks {

class GameOverAds : public engine::Component {
 public:
  std::string TypeName() const override { return "GameOverAds"; }

 protected:
  void OnEnable() override;
};

}  // namespace numbricks
