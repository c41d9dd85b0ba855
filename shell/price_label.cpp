/*
 * Keeps an item's remaining price on screen: SetPrice and the progress record's ProgressUpdate
 * signal both lead to UpdatePrice, which reads the progress again.
 */
#include "shell/price_label.h"

#include "progress/user_progress.h"

namespace numbricks {

void PriceLabel::OnCreate() {
  UserProgress::Current(runtime()).ProgressUpdate.Subscribe(*this, [this] { UpdatePrice(); });
}

void PriceLabel::SetPrice(const std::string& item, numbricks::Price price) {
  item_ = item;
  price_ = price;
  UpdatePrice();
}

void PriceLabel::UpdatePrice() {
  // A price of 5 with a progress of 2 shows 3.
  const int remaining = price_.value - UserProgress::Current(runtime()).GetItemPurchaseProgress(item_);
  if (auto* text = priceText.Get()) text->text = std::to_string(remaining);
  if (auto* icon = coinIcon.Get()) icon->SetActive(price_.type == PriceType::Coins);
  if (auto* icon = adsIcon.Get()) icon->SetActive(price_.type == PriceType::Ads);
}

}  // namespace numbricks
