#pragma once
// The local ad service: our own stand-in for a mobile ad SDK. It serves house
// ads only, loads them after the configured delay and shows full-screen ones
// as an overlay in the active scene (see ad_overlay.h).
//
// Everything runs on the main thread. Loads and the countdown of a shown ad
// come due in Advance(), which reads the runtime's unscaled clock: the time
// scale never slows an ad, and calling Advance more than once in a frame does
// no harm (the service's frame hook, right after time advances in every
// scene, the ads controller and the overlay all call it).
// Callbacks of objects that are gone never run: every scheduled callback is
// guarded by a weak pointer to its owner's state.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_overlay_style.h"
#include "engine/ads/ad_settings.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Runtime;

enum class AdFormat { Interstitial, Rewarded };

class AdService {
 public:
  // What showing a full-screen ad reports back.
  struct ShowRequest {
    AdFormat format = AdFormat::Interstitial;
    // Rewarded ads: the countdown reached its end while the ad was shown.
    std::function<void()> onEarned;
    // The ad was closed; completed when it ran to its end first.
    std::function<void(bool completed)> onClosed;
    // Kept alive until onClosed has returned, so an owner may drop its ad
    // object from inside its own closed callback.
    std::shared_ptr<const void> keepAlive;
  };

  // The runtime's service.
  static AdService& Current(Runtime& runtime);
  // Made by the runtime, as its class-wide instance: it keeps the runtime's
  // clock, log and scene, and adds its frame hook.
  explicit AdService(Runtime& runtime);
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  void Configure(AdSettings settings) { settings_ = std::move(settings); }
  const AdSettings& Settings() const { return settings_; }

  // What the overlay of the next shown ad looks like; made anew for every
  // show. None (the default) gives the plain built-in look.
  void SetOverlayStyle(std::function<AdOverlayStyle()> style) { overlayStyle_ = std::move(style); }
  AdOverlayStyle OverlayStyle() const { return overlayStyle_ ? overlayStyle_() : AdOverlayStyle{}; }

  // Starts the service; onComplete runs from the next Advance.
  void Initialize(std::function<void()> onComplete);
  bool Initialized() const { return initialized_; }

  // Runs what has come due by the runtime's unscaled time.
  void Advance();
  double Now() const;

  // Runs callback from the first Advance at least delaySeconds (unscaled)
  // from now, unless guard has expired by then.
  void After(double delaySeconds, std::weak_ptr<const void> guard, std::function<void()> callback);
  // A load of an ad unit: onLoaded runs after the configured delay while the
  // service is on. With the service off, or without a unit id (written to the
  // error log, naming what), it never runs.
  void ScheduleLoad(const std::string& unitId, const char* what, std::weak_ptr<const void> guard,
                    std::function<void()> onLoaded);

  // Puts the overlay into the active scene; false (and nothing happens) while
  // another ad is shown.
  bool ShowFullScreen(ShowRequest request);
  bool IsShowing() const { return show_.has_value(); }
  // Loads, delays or a shown ad's countdown that need more frames to come due.
  bool HasPendingWork() const { return !timers_.empty() || show_.has_value(); }

  // The shown ad, for its overlay.
  struct ShowState {
    AdFormat format;
    double remainingSeconds;  // of the countdown, 0 at its end
    double durationSeconds;   // of the whole countdown
    bool canClose;
    bool completed;
    // A rewarded ad closed before its reward asks whether to leave it.
    bool askingToLeave;
  };
  std::optional<ShowState> Showing() const;
  // The close control: ends the shown ad when closing is allowed yet. A
  // rewarded ad closed before its reward asks first, once: the close that
  // asks ends nothing, the next one (or LeaveAd) leaves without the reward.
  void Close();
  // Answers to that question (nothing while it is not asked).
  void KeepWatching();
  void LeaveAd();

 private:
  struct Timer {
    double due;
    std::weak_ptr<const void> guard;
    std::function<void()> callback;
  };
  struct Show {
    ShowRequest request;
    double startedAt;
    double duration;
    double closableAt;
    bool earned = false;
    Ref<GameObject> overlay;
    bool asked = false;   // the question has been put
    bool asking = false;  // and is on screen
  };

  void RunDueTimers(double now);
  // Grants a rewarded ad's reward once its countdown has reached the end.
  void CheckCountdown(double now);
  // Removes the overlay and ends the show.
  void TakeDown();
  void EndShow();

  Runtime& runtime_;
  AdSettings settings_;
  std::function<AdOverlayStyle()> overlayStyle_;
  bool initialized_ = false;
  std::vector<Timer> timers_;
  std::optional<Show> show_;
  // Guards the service's own callbacks (initialisation).
  std::shared_ptr<const LifeToken> life_ = std::make_shared<const LifeToken>();
};

}  // namespace engine
