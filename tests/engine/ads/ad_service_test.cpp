// The local ad service on its own: loads on unscaled time, ads that are gone
// never call back, the overlay's close rules and what a shown ad reports,
// and the placement service's reports to weakly held listeners.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_overlay.h"
#include "engine/ads/ad_placement_service.h"
#include "engine/ads/ad_service.h"
#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_ad.h"
#include "engine/ui/graphic.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/event_system.h"
#include "support/house_ads.h"

namespace {

// Drives the ad service through a headless runtime, frame by frame, and compares the event strings
// that callers collect, in the order they arrive. The fixture sets a load of 1 s, an interstitial
// of 2 s that may close after 2 s, and a rewarded ad of 3 s, and the steps in the tests are sums
// against those numbers. The usual path is to load, step one second, show, step into the countdown
// and click the overlay's close control. The last tests show ads by placement name and hear about
// them through a listener that a component owns.
class AdServiceTest : public ::testing::Test {
 protected:
  AdServiceTest() {
    runtime.GetLog().SetEcho(false);
    ads().Configure(
        testing_support::HouseAdsWithPlacements({.load = 1, .interstitial = 2, .closeAfter = 2, .rewarded = 3}));
  }
  engine::AdService& ads() { return engine::AdService::Current(runtime); }
  // One frame, with the service advanced as the frame loop does.
  void Step(float seconds) {
    // The driver's frame moves the clock first, then Advance lets the service catch up with it.
    driver.Step(seconds);
    ads().Advance();
  }
  // A rewarded ad loaded and shown, its events noted in events.
  std::unique_ptr<engine::RewardedAd> ShowRewarded() {
    // The caller must keep the returned ad, since a dropped ad calls nothing back. Both events are
    // subscribed before the load, the one-second step covers the load delay, and the countdown
    // stands at its start on return.
    auto ad = std::make_unique<engine::RewardedAd>(ads(), "house-rewarded");
    ad->UserEarnedReward().Subscribe([&] { events.push_back("earned"); });
    ad->AdClosed().Subscribe([&] { events.push_back("closed"); });
    ad->Load({});
    Step(1);
    ad->Show();
    return ad;
  }
  void Close() {
    // Clicks the control in the scene instead of calling the service, so the overlay's own close
    // rules apply. A failed ASSERT here leaves this helper alone; the test that called it runs on.
    engine::GameObject* close = runtime.ActiveScene().FindActive("AdClose");
    ASSERT_NE(close, nullptr);
    driver.Click(*close);
  }

  // The order matters: runtime is built on prefs and driver on runtime, and they are destroyed in
  // reverse, so none outlives what it refers to.
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  std::vector<std::string> events;
};

TEST_F(AdServiceTest, ALoadCompletesAfterTheDelayInUnscaledTime) {
  // With scaled time standing still, the load can reach its 1 s (0.9 + 0.1) through unscaled time
  // alone.
  runtime.GetTime().SetTimeScale(0);
  engine::RewardedAd ad(engine::AdService::Current(runtime), "house-rewarded");
  ad.AdLoaded().Subscribe([&] { events.push_back("loaded"); });
  ad.Load({});
  Step(0.9f);
  EXPECT_FALSE(ad.IsLoaded());
  ads().Advance();  // twice in a frame changes nothing
  Step(0.1f);
  EXPECT_TRUE(ad.IsLoaded());
  // Loading an ad that is already loaded must not start over: two more seconds, twice the load
  // delay, bring no second "loaded".
  ad.Load({});
  Step(2);
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(AdServiceTest, AnAdWithoutUnitIdOrADroppedOrDestroyedAdNeverLoads) {
  engine::InterstitialAd destroyed(ads(), "house-interstitial");
  destroyed.AdLoaded().Subscribe([&] { events.push_back("destroyed loaded"); });
  destroyed.Load({});
  // The load is still pending here, as it is for the dropped ad when its scope ends below; both
  // must be forgotten by the service.
  destroyed.Destroy();
  {
    engine::RewardedAd dropped(ads(), "house-rewarded");
    dropped.AdLoaded().Subscribe([&] { events.push_back("dropped loaded"); });
    dropped.Load({});
  }
  engine::RewardedAd unnamed(ads(), "");
  unnamed.Load({});
  // Twice the load delay, so a load that was still pending would have completed and left its mark
  // in events.
  Step(2);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(destroyed.IsLoaded());
  EXPECT_FALSE(unnamed.IsLoaded());
  EXPECT_TRUE(runtime.GetLog().Contains("the rewarded ad has no ad unit id"));
}

TEST_F(AdServiceTest, ARewardedAdEarnsAtTheEndOfItsCountdownAndThenCloses) {
  engine::RewardedAd ad(engine::AdService::Current(runtime), "house-rewarded");
  ad.UserEarnedReward().Subscribe([&] { events.push_back("earned"); });
  ad.AdClosed().Subscribe([&] { events.push_back("closed"); });
  ad.Load({});
  Step(1);
  ad.Show();
  EXPECT_FALSE(ad.IsLoaded()) << "shown once only";
  // The countdown stands at 2.9 of 3 s, so nothing is earned; the next 0.1 s reaches the end. The
  // reward is reported while the ad is still up, and "closed" waits for the click.
  Step(2.9f);
  EXPECT_TRUE(events.empty());
  Step(0.1f);
  EXPECT_EQ(events, std::vector<std::string>{"earned"});
  Close();
  EXPECT_EQ(events, (std::vector<std::string>{"earned", "closed"}));
  EXPECT_FALSE(ads().IsShowing());
}

TEST_F(AdServiceTest, ARewardedAdClosedEarlyOnlyCloses) {
  engine::RewardedAd ad(engine::AdService::Current(runtime), "house-rewarded");
  ad.UserEarnedReward().Subscribe([&] { events.push_back("earned"); });
  ad.AdClosed().Subscribe([&] { events.push_back("closed"); });
  ad.Load({});
  Step(1);
  ad.Show();
  // Half a second short of the 3 s, so the reward is not yet due and the close has to be made
  // twice.
  Step(2.5f);
  Close();
  Close();  // the first close asks whether to leave
  // Runs well past the moment the countdown would have ended: a closed ad must not earn
  // afterwards.
  Step(5);
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

// Closing a rewarded ad early loses its reward: the first close says so and
// asks, the answer decides, and the question is never put twice.
TEST_F(AdServiceTest, ARewardedAdClosedBeforeItsRewardSaysTheRewardIsLostAndAsksOnce) {
  struct Case {
    const char* answer;  // a control of the question, or the close control again
    bool closed;
  };
  // Pressing the close control a second time counts as leaving, just like LeaveAd; KeepWatching
  // alone leaves the ad up.
  const Case cases[] = {{"AdClose", true}, {"LeaveAd", true}, {"KeepWatching", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The passes share one fixture, so each starts with an empty list and must end with no ad
    // showing, or the next Show would be turned away.
    events.clear();
    const auto ad = ShowRewarded();
    Step(1);
    Close();
    ASSERT_TRUE(ads().IsShowing()) << "the first close only asks";
    ASSERT_TRUE(ads().Showing()->askingToLeave);
    engine::GameObject* question = runtime.ActiveScene().FindActive("LeavePrompt/Question");
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->GetComponent<engine::ui::Text>()->text.find("reward is lost"), std::string::npos);

    engine::GameObject* answer = runtime.ActiveScene().FindActive(c.answer);
    ASSERT_NE(answer, nullptr);
    driver.Click(*answer);
    EXPECT_EQ(ads().IsShowing(), !c.closed);
    if (c.closed) {
      EXPECT_EQ(events, std::vector<std::string>{"closed"}) << "left without the reward";
      continue;
    }
    // The steps add up to 1.1 of 3 s, so the close below is still an early one. It goes through at
    // once because the question was already put for this ad.
    Step(0.1f);
    EXPECT_EQ(runtime.ActiveScene().FindActive("LeavePrompt"), nullptr) << "kept watching: the question goes";
    Close();
    EXPECT_FALSE(ads().IsShowing()) << "asked once: the next close leaves";
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
  }
}

TEST_F(AdServiceTest, TheQuestionGoesWhenTheCountdownEndsWhileItIsAsked) {
  const auto ad = ShowRewarded();
  Step(2);
  Close();
  // 2 + 1.1 s passes the 3 s end with the question still open. Once the reward is earned there is
  // nothing left to lose, so the prompt is withdrawn and a single close is enough.
  Step(1.1f);
  EXPECT_EQ(events, std::vector<std::string>{"earned"}) << "the countdown ran on under the question";
  EXPECT_FALSE(ads().Showing()->askingToLeave);
  EXPECT_EQ(runtime.ActiveScene().FindActive("LeavePrompt"), nullptr);
  Close();
  EXPECT_FALSE(ads().IsShowing());
}

TEST_F(AdServiceTest, ACloseInTheFrameTheCountdownEndsStillEarnsFirst) {
  engine::RewardedAd ad(engine::AdService::Current(runtime), "house-rewarded");
  ad.UserEarnedReward().Subscribe([&] { events.push_back("earned"); });
  ad.AdClosed().Subscribe([&] { events.push_back("closed"); });
  ad.Load({});
  Step(1);
  ad.Show();
  // Calls the driver directly, not the fixture's Step, so that the service is not advanced after
  // the frame.
  driver.Step(2.5f);
  // The click's frame passes the end before any Advance of that frame.
  engine::GameObject* close = runtime.ActiveScene().FindActive("AdClose");
  // Both halves of the click are queued for the next frame, which takes the countdown from 2.5 to
  // 3.5 s. The close must settle the countdown before it judges itself early; otherwise it would
  // put the question and events would stay empty.
  engine::ui::EventSystem::Current(runtime).QueuePointer({engine::ui::PointerInput::Kind::Down, engine::HeadlessDriver::Centre(*close)});
  engine::ui::EventSystem::Current(runtime).QueuePointer({engine::ui::PointerInput::Kind::Up, engine::HeadlessDriver::Centre(*close)});
  driver.Step(1);
  EXPECT_EQ(events, (std::vector<std::string>{"earned", "closed"}));
}

TEST_F(AdServiceTest, AnAdDroppedFromItsOwnClosedEventIsSafe) {
  auto ad = std::make_unique<engine::InterstitialAd>(engine::AdService::Current(runtime), "house-interstitial");
  ad->AdClosed().Subscribe([&] {
    // Destroys the ad while its own AdClosed is still being raised, so whatever raises the event
    // must not need the ad once the handler has run.
    ad.reset();
    events.push_back("closed");
  });
  ad->Load({});
  Step(1);
  ad->Show();
  Step(2);
  Close();
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_EQ(ad, nullptr);
}

TEST_F(AdServiceTest, OneOverlayAtATime) {
  engine::InterstitialAd first(ads(), "house-interstitial");
  engine::InterstitialAd second(ads(), "house-interstitial");
  first.Load({});
  second.Load({});
  Step(1);
  first.Show();
  // Turned away while the first ad is up. The refusal must not use up the load, so the second ad
  // can still be shown later.
  second.Show();
  EXPECT_TRUE(second.IsLoaded()) << "not shown, so still loaded";
  int overlays = 0;
  runtime.ActiveScene().Visit([&](engine::GameObject& o) { overlays += o.Name() == "AdOverlay"; });
  EXPECT_EQ(overlays, 1);
}

TEST_F(AdServiceTest, TheCountdownTextFollowsTheFormat) {
  using engine::AdFormat;
  // Seconds left are rounded up, 14.2 to 15, so the text does not reach zero before the countdown
  // does.
  EXPECT_EQ(engine::AdOverlayView::CountdownText(AdFormat::Rewarded, 14.2), "Reward in 15 s");
  EXPECT_EQ(engine::AdOverlayView::CountdownText(AdFormat::Rewarded, 0), "Reward earned - close the ad");
  EXPECT_EQ(engine::AdOverlayView::CountdownText(AdFormat::Interstitial, 1), "Ad ends in 1 s");
  EXPECT_EQ(engine::AdOverlayView::CountdownText(AdFormat::Interstitial, 0), "Ad over");
}

// Being both a component and a listener, it can be handed to AddListener as the owner and as the
// one to call.
class Recorder : public engine::Component, public engine::AdPlacementListener {
 public:
  // Must be set before the first report, as the handlers use it unchecked.
  std::vector<std::string>* events = nullptr;
  void OnPlacementReady(const std::string& id) override { events->push_back("ready " + id); }
  void OnPlacementError(const std::string& message) override { events->push_back("error " + message); }
  void OnPlacementStart(const std::string& id) override { events->push_back("start " + id); }
  void OnPlacementFinish(const std::string& id, engine::ShowResult result) override {
    // Indexed by the numeric value of ShowResult, so the order of the names has to match the
    // enum's.
    const char* names[] = {"failed", "skipped", "finished"};
    events->push_back("finish " + id + " " + names[static_cast<int>(result)]);
  }
};

TEST_F(AdServiceTest, PlacementsReportReadyStartAndHowTheyFinished) {
  auto& recorder = runtime.ActiveScene().CreateObject("Recorder").AddComponent<Recorder>();
  recorder.events = &events;
  auto& placements = engine::AdPlacementService::Current(runtime);
  placements.AddListener(recorder, recorder);
  placements.Initialize();
  // The second call must not load again or report twice: each placement is ready once.
  placements.Initialize();
  Step(1);
  EXPECT_EQ(events, (std::vector<std::string>{"ready video", "ready rewardedVideo"}));

  events.clear();
  placements.Show("rewardedVideo");
  Step(3);
  Close();
  // The placement began to load again after its close and needs 1 s. Showing it now gives an error
  // and a failed finish, with no start before them.
  placements.Show("rewardedVideo");  // loading again
  Step(1);
  placements.Show("video");
  // One second into a 2 s close delay, so the first click does nothing; the second comes at 2 s
  // and closes.
  Step(1);
  Close();  // too early for an interstitial
  Step(1);
  Close();
  EXPECT_EQ(events, (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo finished",
                                              "error placement \"rewardedVideo\" is not ready",
                                              "finish rewardedVideo failed", "ready rewardedVideo", "start video",
                                              "finish video finished"}));
}

TEST_F(AdServiceTest, AListenerWhoseOwnerIsDestroyedHearsNothing) {
  auto& object = runtime.ActiveScene().CreateObject("Recorder");
  auto& recorder = object.AddComponent<Recorder>();
  recorder.events = &events;
  auto& placements = engine::AdPlacementService::Current(runtime);
  placements.AddListener(recorder, recorder);
  // Destroy only marks the object, and the frame that follows removes it. Initialize comes after
  // that, so the owner is gone before there is anything to report.
  runtime.ActiveScene().Destroy(object);
  Step(0);  // the owner is gone at the end of this frame
  placements.Initialize();
  Step(1);
  placements.Show("video");
  Step(3);
  // Finding the close control proves that the ad was really shown, so the silence is not for want
  // of events. The count below shows the listener's entry is removed, not just skipped.
  Close();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(placements.ListenerCount(), 0u);
}

}  // namespace
