#pragma once
// A map with a bound on its entries and on their total cost (bytes) that
// drops the least recently used entries first. Dropping waits for Trim(), so
// nothing a frame has looked up or inserted goes away while the frame is
// still being drawn. Lookups may use any key type the hash and equality
// accept (transparent lookup), so a frame can find a cached text without
// building a string.

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine::sdl {

template <class Key, class Value, class Hash, class Equal = std::equal_to<>>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity, std::size_t budget = static_cast<std::size_t>(-1))
      : capacity_(capacity), budget_(budget) {}

  // The value for key, now the most recently used; nullptr when absent.
  template <class Probe>
  Value* Find(const Probe& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->second.value;
  }

  // Stores value under key, replacing an older one; cost counts against the
  // budget.
  Value& Insert(Key key, Value value, std::size_t cost = 1) {
    if (auto it = index_.find(key); it != index_.end()) {
      total_ -= it->second->second.cost;
      entries_.erase(it->second);
      index_.erase(it);
    }
    entries_.emplace_front(std::move(key), Slot{std::move(value), cost});
    index_.emplace(entries_.front().first, entries_.begin());
    total_ += cost;
    return entries_.front().second.value;
  }

  // Drops the oldest entries until both bounds hold again; the newest entry
  // stays even when it alone is over the budget.
  void Trim() {
    while (entries_.size() > capacity_ || (total_ > budget_ && entries_.size() > 1)) {
      total_ -= entries_.back().second.cost;
      index_.erase(entries_.back().first);
      entries_.pop_back();
    }
  }

  // Drops every entry for which drop(key, value) is true.
  template <class Predicate>
  void EraseIf(Predicate drop) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (drop(it->first, it->second.value)) {
        total_ -= it->second.cost;
        index_.erase(it->first);
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Clear() {
    index_.clear();
    entries_.clear();
    total_ = 0;
  }
  std::size_t Size() const { return entries_.size(); }
  std::size_t Capacity() const { return capacity_; }
  std::size_t TotalCost() const { return total_; }
  void SetBudget(std::size_t budget) { budget_ = budget; }

 private:
  struct Slot {
    Value value;
    std::size_t cost;
  };
  using Entries = std::list<std::pair<Key, Slot>>;
  std::size_t capacity_;
  std::size_t budget_;
  std::size_t total_ = 0;
  Entries entries_;
  std::unordered_map<Key, typename Entries::iterator, Hash, Equal> index_;
};

}  // namespace engine::sdl
