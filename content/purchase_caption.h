#pragma once
// Writes what a purchase costs onto the purchase controls: the price on the
// buy button, the ads still to watch on the watch-ad button and the reward on
// the get-coins button. The purchase button only shows and hides its
// controls, so without this they would all read the same for every item.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "shell/monetize_button.h"

namespace numbricks::content {

class PurchaseCaption : public engine::Component {
 public:
  engine::Ref<MonetizeButton> purchase;
  engine::Ref<engine::ui::Text> buyText;
  engine::Ref<engine::ui::Text> watchAdsText;
  engine::Ref<engine::ui::Text> getCoinsText;

  // The captions for a price with `watched` ads already counted toward it.
  static std::string BuyCaption(int coins);
  static std::string WatchAdsCaption(int remaining);
  static std::string GetCoinsCaption();

  std::string TypeName() const override { return "PurchaseCaption"; }

 protected:
  // The price changes with every tile tapped and every ad watched; reading it
  // each frame costs less than following all of its sources.
  void Frame() override;
};

}  // namespace numbricks::content
