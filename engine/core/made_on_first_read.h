#pragma once
// A value given outright, or made by a function the first time it is read.
// Pictures and sounds that our own code draws are held this way: a scene
// names many that are never shown or played, and making them all up front
// would hold up the first frame. Reading is not thread-safe: the first read
// belongs on the main thread.

#include <functional>
#include <utility>

namespace engine {

template <class T>
class MadeOnFirstRead {
 public:
  using Maker = std::function<T()>;

  void Set(T value) {
    value_ = std::move(value);
    make_ = nullptr;
  }
  void SetMaker(Maker make) {
    value_ = T{};
    make_ = std::move(make);
  }
  bool IsMade() const { return !make_; }

  const T& Get() const {
    if (make_) {
      // Cleared before the call, so a maker that throws cannot run twice.
      Maker make = std::move(make_);
      make_ = nullptr;
      value_ = make();
    }
    return value_;
  }

 private:
  // Making on first read changes no observable value, hence mutable.
  mutable T value_{};
  mutable Maker make_;
};

}  // namespace engine
