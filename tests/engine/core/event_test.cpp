// Multicast events: order, and what a callback may do while the event runs.

#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(EventTest, CallbacksRunInSubscriptionOrderWithTheirArguments) {
  engine::Event<int, const std::string&> event;
  std::vector<std::string> calls;
  event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  event.Raise(1, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
  engine::Event<> empty;
  empty.Raise();  // nothing subscribed: nothing happens
  EXPECT_FALSE(empty.HasSubscribers());
}

TEST(EventTest, UnsubscribingDuringARaiseSkipsTheRemovedCallback) {
  engine::Event<> event;
  std::vector<int> calls;
  engine::Connection second;
  event.Subscribe([&] {
    calls.push_back(1);
    second.Disconnect();
  });
  second = event.Subscribe([&] { calls.push_back(2); });
  event.Subscribe([&] { calls.push_back(3); });
  event.Raise();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 1, 3}));
  EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(EventTest, ACallbackMayUnsubscribeItselfAndSubscribeOthers) {
  engine::Event<> event;
  std::vector<int> calls;
  engine::Connection self;
  self = event.Subscribe([&] {
    calls.push_back(1);
    self.Disconnect();
    event.Subscribe([&] { calls.push_back(2); });
  });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1})) << "a newcomer waits for the next raise";
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(EventTest, SubscriptionsOfADestroyedOwnerNeverRun) {
  engine::Event<> event;
  std::vector<int> calls;
  auto first = std::make_unique<engine::Object>();
  auto second = std::make_unique<engine::Object>();
  event.Subscribe(*first, [&] {
    calls.push_back(1);
    second.reset();  // destroys the next subscriber's owner mid-raise
  });
  event.Subscribe(*second, [&] { calls.push_back(2); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  first.reset();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(EventTest, ScopedConnectionsEndWithTheirScopeAndCanMove) {
  engine::Event<> event;
  int calls = 0;
  {
    engine::ScopedConnection scoped = event.Subscribe([&] { ++calls; });
    engine::ScopedConnection moved = std::move(scoped);
    event.Raise();
  }
  event.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(EventTest, RaisingFromInsideACallbackNests) {
  engine::Event<int> event;
  std::vector<int> calls;
  event.Subscribe([&](int depth) {
    calls.push_back(depth);
    if (depth < 2) event.Raise(depth + 1);
  });
  event.Raise(0);
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
}

}  // namespace
