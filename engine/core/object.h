#pragma once
// Identity and lifetime shared by scene objects and components.
//
// Every Object owns a life token. A Ref<T> keeps only a weak view of that
// token, so it can tell — without touching freed memory — whether its object
// still exists. Signals and timed tasks use the same token to drop callbacks
// of objects that are gone. The token also tells when an object's
// destruction has begun (its destroy callbacks run before its memory goes):
// from then on what it subscribed to no longer calls it.

#include <cstdint>
#include <memory>

namespace engine {

struct LifeToken {
  bool destroyed = false;
};
using WeakLife = std::weak_ptr<const LifeToken>;

// True once the object behind life is destroyed or its destruction has begun.
inline bool Ended(const WeakLife& life) {
  auto token = life.lock();
  return !token || token->destroyed;
}

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // A process-unique, never reused number, for logs and the scene dump.
  std::uint64_t InstanceId() const { return id_; }
  WeakLife Life() const { return life_; }

 protected:
  // Called by the scene as the object's destruction begins.
  void MarkDestroyed() { life_->destroyed = true; }

 private:
  std::shared_ptr<LifeToken> life_;
  std::uint64_t id_;
};

// A non-owning handle that reads as empty once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), life_(object ? object->Life() : WeakLife{}) {}
  Ref(T& object) : Ref(&object) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* ptr_ = nullptr;
  WeakLife life_;
};

}  // namespace engine
