/*
 * Turns a price, the coin balance and ad readiness into one visible control, and turns clicks and
 * finished ads into payment. The click handlers act on the item and price stored by SetPrice, so
 * that call comes first. OnBuyClick takes the coins at once, while the two ad buttons set a flag,
 * ask AdsController for an ad and are paid later in GetReward. Coins and ad counts live in
 * UserProgress, so each refresh reads the balance anew.
 */
#include "shell/monetize_button.h"

#include "engine/core/runtime.h"
#include "progress/user_progress.h"
#include "shell/ads_controller.h"
#include "shell/placement_id.h"

namespace numbricks {

namespace {

void ShowIf(engine::GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}

engine::GameObject* ObjectOf(const engine::Ref<engine::ui::Button>& button) {
  return button ? &button->gameObject() : nullptr;
}

}  // namespace

void MonetizeButton::OnCreate() {
  if (auto* b = buy.Get()) b->Clicked.Subscribe(*this, [this] { OnBuyClick(); });
  if (auto* b = watchAds.Get()) b->Clicked.Subscribe(*this, [this] { OnWatchAdsClick(); });
  if (auto* b = getCoins.Get()) b->Clicked.Subscribe(*this, [this] { OnGetCoinsClick(); });
  // Held weakly by the service: once this button is destroyed it hears nothing.
  engine::AdPlacementService::Current(runtime()).AddListener(*this, *this);
}

// Item and price are stored before the signal goes out, so a subscriber reads the new ones. It
// must already be subscribed, because the signal can be raised during this call.
void MonetizeButton::SetPrice(const std::string& item, numbricks::Price price) {
  item_ = item;
  price_ = price;
  UpdateButtons();
  // Completes an ads price already reached, and any free item.
  if (UserProgress::Current(runtime()).GetItemPurchaseProgress(item) >= price.value) PurchaseComplete.Raise();
}

int MonetizeButton::PurchaseProgress() const { return UserProgress::Current(runtime()).GetItemPurchaseProgress(item_); }

void MonetizeButton::SetPurchaseProgress(int value) { UserProgress::Current(runtime()).SetItemPurchaseProgress(item_, value); }

// For a price of 40 coins, a balance of 40 gives Buy, and 30 gives GetCoins if an ad is ready,
// else Loading. An ads price ignores the balance.
MonetizeButton::Control MonetizeButton::ControlFor(const numbricks::Price& price, int balance, bool adReady) {
  switch (price.type) {
    case PriceType::Coins:
      if (balance >= price.value) return Control::Buy;
      return adReady ? Control::GetCoins : Control::Loading;
    case PriceType::Ads:
      return adReady ? Control::WatchAds : Control::Loading;
  }
  return Control::Loading;
}

void MonetizeButton::UpdateButtons() {
  const Control shown = ControlFor(price_, UserProgress::Current(runtime()).Coins(), AdsController::isLoadRewarded(runtime()));
  ShowIf(ObjectOf(buy), shown == Control::Buy);
  ShowIf(ObjectOf(getCoins), shown == Control::GetCoins);
  ShowIf(ObjectOf(watchAds), shown == Control::WatchAds);
  ShowIf(loading.Get(), shown == Control::Loading);
}

void MonetizeButton::OnBuyClick() {
  UserProgress& progress = UserProgress::Current(runtime());
  // The buy button may still be on screen from a refresh before coins were
  // spent elsewhere: never let the balance go below zero for a purchase.
  if (progress.Coins() < price_.value) {
    UpdateButtons();
    return;
  }
  progress.SetCoins(progress.Coins() - price_.value);
  PurchaseComplete.Raise();
}

void MonetizeButton::OnWatchAdsClick() {
  // Set before the request, so a finish reported during the call already finds which button asked.
  isWatchAdsClicked = true;
  AdsController::ShowRewarded(*this, kAdWatched);
}

void MonetizeButton::OnGetCoinsClick() {
  isGetCoinsClicked = true;
  AdsController::ShowRewarded(*this, kCoinsReward);
}

// kRefreshOnly matches neither branch, so it only refreshes the controls.
void MonetizeButton::GetReward(int rewardIndex) {
  if (rewardIndex == kCoinsReward) {
    isGetCoinsClicked = false;
    UserProgress& progress = UserProgress::Current(runtime());
    // 30 coins become 42, so the refresh below moves a 40-coin price from GetCoins to Buy.
    progress.SetCoins(progress.Coins() + AdsReward);
  } else if (rewardIndex == kAdWatched) {
    isWatchAdsClicked = false;
    SetPurchaseProgress(PurchaseProgress() + 1);
    if (PurchaseProgress() >= price_.value) PurchaseComplete.Raise();
  }
  UpdateButtons();
}

void MonetizeButton::OnPlacementReady(const std::string& placementId) {
  if (placementId == PlacementId::RewardedVideo) UpdateButtons();
}

void MonetizeButton::OnPlacementError(const std::string& message) {
  runtime().GetLog().Error("ads: " + message);
}

void MonetizeButton::OnPlacementStart(const std::string&) {}

void MonetizeButton::OnPlacementFinish(const std::string& placementId, engine::ShowResult result) {
  if (result != engine::ShowResult::Finished || placementId != PlacementId::RewardedVideo) return;
  if (isWatchAdsClicked) GetReward(kAdWatched);
  else if (isGetCoinsClicked) GetReward(kCoinsReward);
}

}  // namespace numbricks
