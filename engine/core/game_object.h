#pragma once
// Scene objects: a name, a parent, ordered children, an active flag, a display
// rectangle and the components attached to it. A parent owns its children and
// its components; the scene owns the top-level objects.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Names from the top-level object down, joined by '/'.
  std::string Path() const;
  // Whether Path() is text, or ends with text, without building the path:
  // a search by path asks that of every object in the scene.
  bool PathIs(std::string_view text) const;
  bool PathEndsWith(std::string_view text) const;

  Scene& GetScene() const { return *scene_; }
  GameObject* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  GameObject& Child(std::size_t index) const { return *children_.at(index); }
  std::vector<GameObject*> Children() const;

  // Moves the object under a new parent (none: top level), as its last child,
  // keeping its rectangle's values (local placement).
  void SetParent(GameObject* parent);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  // Marked for destruction at the end of the frame.
  bool IsBeingDestroyed() const { return beingDestroyed_; }

  RectTransform rect;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(std::move(component));
    return result;
  }

  // The first component that is a T. Answers are remembered per type until a
  // component is added: the lookup runs every frame for many objects, and a
  // failed dynamic_cast is far from free.
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(LookupOf<T>().found);
  }

  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }

  // The parent of a component, found up the hierarchy (this object first).
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls visit with every component that is a T, in order. The remembered
  // lookup passes over an object with no T, or with just one, at no cost: a
  // search for bricks runs every frame over a whole board.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const {
    Lookup& known = LookupOf<T>();
    if (!known.found) return;
    if (known.count == Lookup::kUncounted) known.count = CountOf<T>();
    if (known.count == 1) {
      visit(*static_cast<T*>(known.found));
      return;
    }
    for (const auto& c : components_)
      if (auto* match = dynamic_cast<T*>(c.get())) visit(*match);
  }

  // A descendant by relative path of names ("Board/Cells"), or none.
  GameObject* Find(const std::string& path) const;

 private:
  friend class Scene;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    CollectBelow<T>(found, includeInactive);
  }
  // Below an object active in the hierarchy, a child is so when its own flag is.
  template <class T>
  void CollectBelow(std::vector<T*>& found, bool includeInactive) const {
    ForEachComponent<T>([&found](T& match) { found.push_back(&match); });
    for (const auto& child : children_)
      if (includeInactive || child->activeSelf_) child->CollectBelow<T>(found, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<GameObject> Detach();
  // What takes frames here or below may have changed (a component added or
  // done with frames, a child added, removed, moved, shown or hidden): the
  // lists this object and its ancestors remember are worked out again.
  void FramedChanged() {
    for (GameObject* o = this; o; o = o->parent_) o->framedBelowKnown_ = false;
  }

  // A remembered GetComponent answer; found is the first T* (possibly
  // none), count how many components are a T once something asked.
  struct Lookup {
    static constexpr int kUncounted = -1;
    const std::type_info* type;
    void* found;
    int count = kUncounted;
  };

  // The remembered answer for T, worked out on first asking. The reference
  // holds until the next lookup of another type.
  template <class T>
  Lookup& LookupOf() const {
    const std::type_info* type = &typeid(T);
    for (Lookup& known : lookups_)
      if (known.type == type) return known;
    T* match = nullptr;
    for (const auto& c : components_)
      if ((match = dynamic_cast<T*>(c.get()))) break;
    // Room for the kinds an object is usually asked about, made once: grown
    // one kind at a time, a new brick's list was made four times over.
    if (lookups_.capacity() == 0) lookups_.reserve(kUsualLookups);
    return lookups_.emplace_back(Lookup{type, match});
  }
  template <class T>
  int CountOf() const {
    int count = 0;
    for (const auto& c : components_) count += dynamic_cast<T*>(c.get()) != nullptr;
    return count;
  }

  Scene* scene_;
  std::string name_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  static constexpr std::size_t kUsualLookups = 8;
  mutable std::vector<Lookup> lookups_;
  bool activeSelf_ = true;
  bool beingDestroyed_ = false;
  // The components here and below (among active objects) that take frames,
  // in scene order, as the scene last listed them: its list of framed
  // components copies a subtree that did not change since instead of
  // walking it. Known until FramedChanged.
  mutable std::vector<Component*> framedBelow_;
  mutable bool framedBelowKnown_ = false;
};

}  // namespace engine
