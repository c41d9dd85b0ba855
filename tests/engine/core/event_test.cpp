// Signals: order, what a callback may do while the signal runs, and when an
// owner's subscriptions end.

#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/preferences.h"

namespace {

// Only a signal's owner may raise it; this one does on request.
template <class... Args>
struct Announcer {
  // The signal names Announcer as its owner type, so tests subscribe to it directly but raise it
  // through Raise below.
  engine::Signal<Announcer, Args...> event;
  void Raise(Args... args) { event.Raise(args...); }
};

TEST(EventTest, CallbacksRunInSubscriptionOrderWithTheirArguments) {
  Announcer<int, const std::string&> source;
  auto& event = source.event;
  std::vector<std::string> calls;
  event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  source.Raise(1, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
  Announcer<> empty;
  empty.Raise();  // nothing subscribed: nothing happens
  EXPECT_FALSE(empty.event.HasSubscribers());
}

TEST(EventTest, UnsubscribingDuringARaiseSkipsTheRemovedCallback) {
  Announcer<> source;
  auto& event = source.event;
  std::vector<int> calls;
  engine::Connection second;
  event.Subscribe([&] {
    calls.push_back(1);
    // On the first raise this ends a subscription whose turn is still to come, so 2 is never
    // recorded. On the second raise it disconnects again, which must do nothing, and the count
    // stays at two.
    second.Disconnect();
  });
  second = event.Subscribe([&] { calls.push_back(2); });
  event.Subscribe([&] { calls.push_back(3); });
  source.Raise();
  source.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 1, 3}));
  EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(EventTest, ACallbackMayUnsubscribeItselfAndSubscribeOthers) {
  Announcer<> source;
  auto& event = source.event;
  std::vector<int> calls;
  engine::Connection self;
  self = event.Subscribe([&] {
    calls.push_back(1);
    // The lambda goes on to use its captures after ending its own subscription, so the signal has
    // to keep the callable alive until it returns. It runs once, which is why the second raise
    // adds a 2 and no further 1.
    self.Disconnect();
    event.Subscribe([&] { calls.push_back(2); });
  });
  source.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1})) << "a newcomer waits for the next raise";
  source.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(EventTest, SubscriptionsOfADestroyedOwnerNeverRun) {
  Announcer<> source;
  auto& event = source.event;
  std::vector<int> calls;
  auto first = std::make_unique<engine::Object>();
  auto second = std::make_unique<engine::Object>();
  event.Subscribe(*first, [&] {
    calls.push_back(1);
    second.reset();  // destroys the next subscriber's owner mid-raise
  });
  // Nothing is disconnected by hand: the owner passed first ends the subscription when it is
  // destroyed. Here that happens between the two callbacks of a single raise, so ownership must be
  // checked just before each call.
  event.Subscribe(*second, [&] { calls.push_back(2); });
  source.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  first.reset();
  source.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(EventTest, ScopedConnectionsEndWithTheirScopeAndCanMove) {
  Announcer<> source;
  auto& event = source.event;
  int calls = 0;
  {
    engine::ScopedConnection scoped = event.Subscribe([&] { ++calls; });
    // The subscription passes to the new holder, and the emptied one must not end it. The raise
    // inside the block therefore counts once, and the one after the block finds nothing.
    engine::ScopedConnection moved = std::move(scoped);
    source.Raise();
  }
  source.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(EventTest, RaisingFromInsideACallbackNests) {
  Announcer<int> source;
  auto& event = source.event;
  std::vector<int> calls;
  event.Subscribe([&](int depth) {
    calls.push_back(depth);
    // Each level raises the next before it returns, and the check stops the chain at 2; without it
    // the recursion would not end.
    if (depth < 2) source.Raise(depth + 1);
  });
  source.Raise(0);
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
}

// Raises its source as it is destroyed, as a game that takes back its move
// on the way out tells the counters.
struct Farewell : engine::Component {
  Announcer<>* source = nullptr;
  void OnDestroy() override { source->Raise(); }
};

// Subscribes with itself as the owner, and nothing more: no disconnect.
struct Listener : engine::Component {
  Announcer<>* source = nullptr;
  int heard = 0;
  // Start runs in the first frame, after the test has filled in source. Subscribing any earlier
  // would go through a null pointer.
  void Start() override { source->event.Subscribe(*this, [this] { ++heard; }); }
};

TEST(EventTest, AComponentWhoseDestructionHasBegunHearsNothingThoughItsMemoryStands) {
  struct Case {
    const char* what;
    bool listenerFirst;  // destroyed before the farewell is raised
    int heard;
  };
  const Case cases[] = {
      {"a listener destroyed first hears no later destroy callback", true, 0},
      {"a listener still standing hears it", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::MemoryPreferences prefs;
    engine::Runtime runtime(prefs);
    Announcer<> source;
    engine::GameObject& object = runtime.ActiveScene().CreateObject("Object");
    auto add = [&](auto& component) { component.source = &source; };
    Listener* listener = nullptr;
    // The order of adding decides the order of destruction, so the same two components give both
    // cases.
    if (c.listenerFirst) add(*(listener = &object.AddComponent<Listener>()));
    add(object.AddComponent<Farewell>());
    if (!c.listenerFirst) add(*(listener = &object.AddComponent<Listener>()));
    runtime.Frame(0.1f);
    // Starting at -1 tells a farewell that was never raised from a listener that heard nothing,
    // which gives 0.
    int heard = -1;
    // Subscribed after the frame in which the listener subscribed, so within one raise it runs
    // later and reads a count that already includes that raise.
    source.event.Subscribe([&] { heard = listener->heard; });  // read while its memory still stands
    runtime.ActiveScene().Destroy(object);
    runtime.Frame(0.1f);
    EXPECT_EQ(heard, c.heard);
  }
}

}  // namespace
