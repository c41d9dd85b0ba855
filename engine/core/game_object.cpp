/*
 * Keeps the object tree and tells the scene when it changes. Each object is owned by one list, its
 * parent's children or the scene's roots, and moving it passes that ownership along. Changes to
 * children or components also reset what the ancestors remember about framed components. The scene
 * hears of an activation change only when the object's state in the hierarchy really flips.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// Children go first so that nothing refers to a parent that is half gone.
GameObject::~GameObject() {
  children_.clear();
  lookups_.clear();
  components_.clear();
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// Matches names from this object upwards, cutting each off the end of the text. For Cells under
// Board, "Board/Cells" shrinks to "Board", then to nothing at the top, which is a match.
bool GameObject::PathIs(std::string_view text) const {
  const GameObject* o = this;
  while (text.ends_with(o->name_)) {
    text.remove_suffix(o->name_.size());
    if (!o->parent_) return text.empty();
    if (!text.ends_with('/')) return false;
    text.remove_suffix(1);
    o = o->parent_;
  }
  return false;
}

bool GameObject::PathEndsWith(std::string_view text) const {
  for (const GameObject* o = this;; o = o->parent_) {
    const std::string_view name = o->name_;
    // The rest of the text lies within this name, so it may start mid-name: "lls/Cell" matches
    // "Board/Cells/Cell".
    if (text.size() <= name.size()) return name.ends_with(text);
    if (!text.ends_with(name) || !o->parent_) return false;
    text.remove_suffix(name.size());
    // The parent's path and this name are joined by one '/'.
    if (!text.ends_with('/')) return false;
    text.remove_suffix(1);
    // The text began with the '/', as in "/Cell"; the parent's existence is enough.
    if (text.empty()) return true;
  }
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> list;
  list.reserve(children_.size());
  for (const auto& c : children_) list.push_back(c.get());
  return list;
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent the flag changes but the object stays inactive in the hierarchy, so
  // no activation change is reported.
  const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
  activeSelf_ = active;
  if (parent_) parent_->FramedChanged();
  scene_->HierarchyChanged();
  if (parentActive) scene_->ActivationChanged(*this, active);
}

// Hands ownership to the caller: dropping the result destroys the object. The parent is notified
// before the link to it is cleared.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  if (parent_) parent_->FramedChanged();
  parent_ = nullptr;
  scene_->HierarchyChanged();
  return self;
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) {
    SetAsLastSibling();
    return;
  }
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // a parent cannot move under its own descendant
  // Taken before the move, as Detach clears the parent and with it the old answer.
  const bool wasActive = ActiveInHierarchy();
  auto self = Detach();
  parent_ = parent;
  if (parent) parent->FramedChanged();
  (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive) scene_->ActivationChanged(*this, nowActive);
}

int GameObject::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  // Out of range indexes go to the nearest end, so -1 means first.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  scene_->HierarchyChanged();
  if (parent_) parent_->FramedChanged();
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  // The index counts positions after the removal: moving A to 2 in A, B, C leaves B, C, then gives
  // B, C, A.
  siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  // A remembered "none" or count may be wrong once this component is in.
  lookups_.clear();
  FramedChanged();
  Component& added = *component;
  components_.push_back(std::move(component));
  scene_->HierarchyChanged();
  // Told last, when the component is already owned and can be found by lookups.
  scene_->ComponentAdded(added);
}

GameObject* GameObject::Find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->name_ != head) continue;
    if (slash == std::string::npos) return child.get();
    // Siblings may share a name, so a branch without the rest of the path does not end the search.
    if (auto* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace engine
