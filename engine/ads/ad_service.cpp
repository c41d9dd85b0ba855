/*
 * Drives ads from one list of timers and at most one shown ad, both checked by Advance against the
 * unscaled clock. Loads and initialisation are timers; ShowFullScreen fills show_, and Close,
 * LeaveAd or the loss of the overlay ends it. Each of these goes through EndShow, which clears the
 * state before telling the requester.
 */
#include "engine/ads/ad_service.h"

#include <algorithm>

#include "engine/ads/ad_overlay.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// Times that differ by less than this count as equal, so a delay of exactly
// one frame's worth is not pushed into the next frame by rounding.
constexpr double kSlack = 1e-6;
}  // namespace

AdService& AdService::Current(Runtime& runtime) { return runtime.ClassWide<AdService>(); }

// Ads load and count down in real time, in every scene.
AdService::AdService(Runtime& runtime) : runtime_(runtime) {
  runtime.AddFrameHook(FramePhase::TimeAdvanced, [this] { Advance(); });
}

double AdService::Now() const { return runtime_.GetTime().UnscaledTime(); }

void AdService::Initialize(std::function<void()> onComplete) {
  // A zero delay still queues the callback, so onComplete never runs inside this call.
  After(0, life_, [this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    if (onComplete) onComplete();
  });
}

void AdService::After(double delaySeconds, std::weak_ptr<const void> guard, std::function<void()> callback) {
  timers_.push_back({Now() + delaySeconds, std::move(guard), std::move(callback)});
}

void AdService::ScheduleLoad(const std::string& unitId, const char* what, std::weak_ptr<const void> guard,
                             std::function<void()> onLoaded) {
  if (!settings_.enabled) return;
  if (unitId.empty()) {
    runtime_.GetLog().Error(std::string("ads: the ") + what + " has no ad unit id; nothing loads");
    return;
  }
  After(settings_.loadDelaySeconds, std::move(guard), std::move(onLoaded));
}

void AdService::Advance() {
  const double now = Now();
  RunDueTimers(now);
  if (!show_) return;
  // onEarned may call back into the service and end the show, so show_ is tested again afterwards.
  // Counting first also grants a reward that comes due in the frame the overlay vanished.
  CheckCountdown(now);
  // The overlay went with its scene (a reload): the ad counts as closed.
  if (show_ && !show_->overlay) EndShow();
}

void AdService::RunDueTimers(double now) {
  // Callbacks may schedule more; those wait for a later pass.
  std::vector<Timer> due;
  std::erase_if(timers_, [&](Timer& t) {
    // At now = 2.0 a timer due at 2.0000005 runs in this pass, while one due at 2.00001 waits.
    if (t.due > now + kSlack) return false;
    due.push_back(std::move(t));
    return true;
  });
  // Timers with the same due time run in the order they were scheduled. Guards are tested just
  // before each call, since an earlier callback may have freed a later one's owner.
  std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
  for (auto& timer : due)
    if (!timer.guard.expired()) timer.callback();
}

bool AdService::ShowFullScreen(ShowRequest request) {
  if (show_ || !settings_.enabled) return false;
  const double now = Now();
  const bool rewarded = request.format == AdFormat::Rewarded;
  // With the default settings an interstitial started at 10 can be closed from 12 and counts as
  // completed from 15. A rewarded ad started at 10 accepts a close at once and earns at 25.
  Show show{std::move(request), now, rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds,
            rewarded ? now : now + settings_.interstitialCloseDelaySeconds, false, {}};
  show_ = std::move(show);
  show_->overlay = &BuildAdOverlay(runtime_.ActiveScene(), *this, show_->request.format);
  return true;
}

// askingToLeave turns false once the reward is earned, even though asking itself stays set.
std::optional<AdService::ShowState> AdService::Showing() const {
  if (!show_) return std::nullopt;
  const double now = Now();
  const double remaining = std::max(0.0, show_->startedAt + show_->duration - now);
  return ShowState{show_->request.format, remaining, show_->duration, now + kSlack >= show_->closableAt,
                   remaining <= kSlack, show_->asking && !show_->earned};
}

void AdService::CheckCountdown(double now) {
  if (!show_ || show_->earned || show_->request.format != AdFormat::Rewarded) return;
  if (now + kSlack < show_->startedAt + show_->duration) return;
  // Set before the callback, so a Close or Advance made from inside it cannot grant the reward
  // twice.
  show_->earned = true;
  if (show_->request.onEarned) show_->request.onEarned();
}

void AdService::Close() {
  if (!show_) return;
  const double now = Now();
  if (now + kSlack < show_->closableAt) return;
  // A click in the frame the countdown ends still earns the reward first.
  CheckCountdown(now);
  if (!show_) return;
  // asked is never reset within a show, so a second early close goes on to TakeDown even after
  // KeepWatching.
  if (show_->request.format == AdFormat::Rewarded && !show_->earned && !show_->asked) {
    show_->asked = show_->asking = true;
    return;
  }
  TakeDown();
}

void AdService::KeepWatching() {
  if (show_) show_->asking = false;
}

void AdService::LeaveAd() {
  if (show_ && show_->asking) TakeDown();
}

void AdService::TakeDown() {
  if (GameObject* overlay = show_->overlay.Get()) overlay->GetScene().Destroy(*overlay);
  EndShow();
}

void AdService::EndShow() {
  // With the show moved out and show_ empty, onClosed may start another ad straight away.
  Show ended = std::move(*show_);
  show_.reset();
  const bool completed = ended.request.format == AdFormat::Rewarded
                             ? ended.earned
                             : Now() + kSlack >= ended.startedAt + ended.duration;
  if (ended.request.onClosed) ended.request.onClosed(completed);
}

}  // namespace engine
