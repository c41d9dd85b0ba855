#pragma once
// Shows what is still to pay for an item: the remaining coins or ads as a
// number, with the icon of the price's kind. Follows every change of the
// progress record, so watched ads count down at once.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "common/price.h"

namespace numbricks {

class PriceLabel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::GameObject> coinIcon;
  engine::Ref<engine::GameObject> adsIcon;

  const std::string& Item() const { return item_; }
  const numbricks::Price& Price() const { return price_; }
  void SetPrice(const std::string& item, numbricks::Price price);

  void UpdatePrice();

  std::string TypeName() const override { return "PriceLabel"; }

 protected:
  void OnCreate() override;

 private:
  std::string item_;
  numbricks::Price price_;
};

}  // namespace numbricks
