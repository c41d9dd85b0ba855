#pragma once
// Signals: multicast events whose callbacks run synchronously in
// subscription order, raised only by the object that declares them.
//
//   class Door {
//    public:
//     engine::Signal<Door, int> Opened;   // anyone may subscribe
//    private:
//     void Open() { Opened.Raise(angle_); }  // only a Door raises
//   };
//
// A Signal<Owner, Args...> is a public member of its owner. Everyone else
// sees its Sink<Args...> face, which can only subscribe and count
// subscribers; Raise and Clear are private to Owner (its member functions,
// and lambdas written in them). A class that lets others set off one of its
// signals says so with a member function of its own (BaseGameController's
// OnGameOver for its derived games, a friend's private entry for the input
// that hands a claim its key). Events are named in PascalCase, for what
// happened: GameOver, ProgressUpdate, Clicked.
//
// Raising works on a snapshot of the subscriber list, so a callback may
// subscribe (the newcomer is called from the next raise on), unsubscribe any
// callback (a removed one that has not run yet is skipped) or destroy objects
// while the signal runs. A subscription tied to an owner Object is skipped
// from the moment that owner's destruction begins, so no callback of a
// destroyed object ever runs and a component that subscribes with itself as
// owner needs no disconnect of its own. A ScopedConnection is for the rest:
// a subscriber that is no Object, or one that moves its subscription from
// one source to another while it lives.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

namespace detail {
struct SlotState {
  bool connected = true;
};
}  // namespace detail

// Names one subscription; Disconnect() ends it. Copies name the same one.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<detail::SlotState> state) : state_(std::move(state)) {}

  void Disconnect() {
    if (auto s = state_.lock()) s->connected = false;
    state_.reset();
  }
  bool Connected() const {
    auto s = state_.lock();
    return s && s->connected;
  }

 private:
  std::weak_ptr<detail::SlotState> state_;
};

// A connection that ends itself when it goes out of scope.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : connection_(std::move(c)) {}
  ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      connection_.Disconnect();
      connection_ = std::exchange(other.connection_, {});
    }
    return *this;
  }
  ScopedConnection& operator=(Connection c) {
    connection_.Disconnect();
    connection_ = std::move(c);
    return *this;
  }
  ~ScopedConnection() { connection_.Disconnect(); }

  void Disconnect() { connection_.Disconnect(); }
  bool Connected() const { return connection_.Connected(); }

 private:
  Connection connection_;
};

// The face of a signal that everyone may use: subscribe, and count.
template <class... Args>
class Sink {
 public:
  using Callback = std::function<void(Args...)>;

  Sink() = default;
  // Subscribers belong to the signal's owner, not to copies of it.
  Sink(const Sink&) : Sink() {}
  Sink& operator=(const Sink&) { return *this; }

  Connection Subscribe(Callback callback) { return Add(std::move(callback), {}, false); }

  // The subscription also ends when owner's destruction begins.
  Connection Subscribe(const Object& owner, Callback callback) {
    return Add(std::move(callback), owner.Life(), true);
  }

  // Live subscriptions (those whose owner still exists and that are connected).
  std::size_t SubscriberCount() const {
    return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return Live(*s); }));
  }
  bool HasSubscribers() const { return SubscriberCount() > 0; }

 protected:
  ~Sink() = default;

  void Raise(Args... args) const {
    if (slots_.empty()) return;
    auto snapshot = slots_;
    ++raising_;
    for (const auto& slot : snapshot)
      if (Live(*slot)) slot->callback(args...);
    if (--raising_ == 0) Compact();
  }

  void Clear() {
    for (auto& s : slots_) s->state->connected = false;
    if (raising_ == 0) slots_.clear();
  }

 private:
  struct Slot {
    Callback callback;
    WeakLife owner;
    bool owned = false;
    std::shared_ptr<detail::SlotState> state = std::make_shared<detail::SlotState>();
  };

  static bool Live(const Slot& slot) { return slot.state->connected && !(slot.owned && Ended(slot.owner)); }

  Connection Add(Callback callback, WeakLife owner, bool owned) {
    // Dead slots are swept once the list has doubled since the last sweep:
    // sweeping on every subscription would make n subscriptions cost n².
    if (raising_ == 0 && slots_.size() >= 2 * sweptSize_) Compact();
    auto slot = std::make_shared<Slot>();
    slot->callback = std::move(callback);
    slot->owner = std::move(owner);
    slot->owned = owned;
    Connection connection{slot->state};
    slots_.push_back(std::move(slot));
    return connection;
  }

  void Compact() const {
    std::erase_if(slots_, [](const auto& s) { return !Live(*s); });
    sweptSize_ = std::max<std::size_t>(slots_.size(), 8);
  }

  mutable std::vector<std::shared_ptr<Slot>> slots_;
  mutable std::size_t sweptSize_ = 8;
  mutable int raising_ = 0;
};

// A signal declared by Owner: its sink for everyone, its raising for Owner.
template <class Owner, class... Args>
class Signal : public Sink<Args...> {
  friend Owner;
  using Sink<Args...>::Raise;
  using Sink<Args...>::Clear;
};

}  // namespace engine
