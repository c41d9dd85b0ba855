/*
 * Derives three captions from the purchase button's price and progress on each frame. Without a
 * purchase button the texts keep what they hold.
 */
#include "content/purchase_caption.h"

#include <algorithm>

namespace numbricks::content {

namespace {

void Write(engine::ui::Text* text, const std::string& caption) {
  // An unset text is skipped, and an unchanged caption is not assigned again every frame.
  if (text && text->text != caption) text->text = caption;
}

}  // namespace

std::string PurchaseCaption::BuyCaption(int coins) { return "Buy for " + std::to_string(coins); }

std::string PurchaseCaption::WatchAdsCaption(int remaining) {
  return remaining == 1 ? "Watch 1 more ad" : "Watch ad (" + std::to_string(remaining) + " left)";
}

std::string PurchaseCaption::GetCoinsCaption() { return "Get " + std::to_string(MonetizeButton::AdsReward) + " coins"; }

void PurchaseCaption::Frame() {
  const MonetizeButton* button = purchase.Get();
  if (!button) return;
  const Price& price = button->Price();
  Write(buyText.Get(), BuyCaption(price.value));
  // A price of 5 with 3 ads counted leaves 2; at 5 or more the floor keeps the count at 1.
  Write(watchAdsText.Get(), WatchAdsCaption(std::max(1, price.value - button->PurchaseProgress())));
  Write(getCoinsText.Get(), GetCoinsCaption());
}

}  // namespace numbricks::content
