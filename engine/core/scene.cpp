#include "engine/core/scene.h"

#include <algorithm>
#include <utility>

#include "engine/core/runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateObject(const std::string& name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, name);
  GameObject& created = *object;
  object->parent_ = parent;
  if (parent) parent->FramedChanged();
  HierarchyChanged();
  (parent ? parent->children_ : roots_).push_back(std::move(object));
  return created;
}

GameObject& Scene::Instantiate(const Prefab& prefab, GameObject* parent) {
  BeginBatch();
  GameObject& root = CreateObject(prefab.name, parent);
  root.rect = prefab.rect;
  if (prefab.build) prefab.build(root);
  EndBatch();
  return root;
}

void Scene::EndBatch() {
  if (--batchDepth_ > 0) return;
  // Creation callbacks may build more objects; those join the same pass.
  for (std::size_t i = 0; i < pendingCreate_.size(); ++i) {
    Component* c = pendingCreate_[i].Get();
    if (c && c->object_->ActiveInHierarchy() && !c->created_) Awaken(*c);
  }
  pendingCreate_.clear();
}

void Scene::ComponentAdded(Component& component) {
  if (batchDepth_ > 0) {
    pendingCreate_.emplace_back(&component);
    return;
  }
  if (component.object_->ActiveInHierarchy()) Awaken(component);
}

void Scene::Awaken(Component& component) {
  component.created_ = true;
  Ref<Component> alive(&component);
  component.OnCreate();
  if (alive && component.enabled_ && component.object_->ActiveInHierarchy()) CallEnable(component);
}

void Scene::CallEnable(Component& component) {
  if (component.enabledCalled_) return;
  component.enabledCalled_ = true;
  if (!component.started_) pendingStart_.emplace_back(&component);
  component.OnEnable();
}

void Scene::CallDisable(Component& component) {
  if (!component.enabledCalled_) return;
  component.enabledCalled_ = false;
  component.OnDisable();
}

void Scene::ActivationChanged(GameObject& object, bool nowActive) {
  // Children whose own flag is off keep their state; the rest follow.
  std::vector<Ref<Component>> affected;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    for (auto& c : o.components_) affected.emplace_back(c.get());
    for (auto& child : o.children_)
      if (child->activeSelf_) collect(*child);
  };
  collect(object);
  for (auto& ref : affected) {
    Component* c = ref.Get();
    if (!c) continue;
    if (nowActive) {
      if (!c->created_) {
        if (batchDepth_ > 0) pendingCreate_.push_back(ref);
        else Awaken(*c);
      } else if (c->enabled_ && c->object_->ActiveInHierarchy()) {
        CallEnable(*c);
      }
    } else {
      CallDisable(*c);
    }
  }
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0) {
    delayed_.push_back({Ref<GameObject>(&object), runtime_.GetTime().TimeSinceStart() + delaySeconds});
    return;
  }
  if (object.beingDestroyed_) return;
  object.beingDestroyed_ = true;
  destroyQueue_.emplace_back(&object);
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> list;
  for (const auto& r : roots_) list.push_back(r.get());
  return list;
}

void Scene::Visit(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
  // Depth first without recursion through std::function. Each object's
  // children are read after it was visited, as a copy, so a visit may change
  // the hierarchy below or beside it.
  std::vector<GameObject*> pending;
  pending.reserve(64);
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    GameObject& o = *pending.back();
    pending.pop_back();
    if (!includeInactive && !o.activeSelf_) continue;
    visit(o);
    for (auto it = o.children_.rbegin(); it != o.children_.rend(); ++it) pending.push_back(it->get());
  }
}

GameObject* Scene::FindActive(const std::string& suffix) const {
  const std::string afterSlash = "/" + suffix;
  // Depth first in scene order, as Visit goes, but stopping at the first
  // match: an effect looks up what it flies to every time it plays.
  auto search = [&](auto& self, GameObject& o) -> GameObject* {
    if (!o.activeSelf_) return nullptr;
    if (!o.beingDestroyed_ && (o.PathEndsWith(afterSlash) || o.PathIs(suffix))) return &o;
    for (const auto& child : o.children_)
      if (GameObject* found = self(self, *child)) return found;
    return nullptr;
  };
  for (const auto& root : roots_)
    if (GameObject* found = search(search, *root)) return found;
  return nullptr;
}

void Scene::StartPending() {
  auto pending = std::exchange(pendingStart_, {});
  std::vector<Ref<Component>> waiting;
  for (auto& ref : pending) {
    Component* c = ref.Get();
    if (!c || c->started_) continue;
    if (!c->IsActiveAndEnabled()) {
      // Disabled or hidden since it was enabled: enabling it again queues it
      // anew, so it does not keep an idle scene drawing frames meanwhile.
      if (c->enabledCalled_) waiting.push_back(ref);
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  // Components added by Start callbacks wait for the next frame.
  waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
  pendingStart_ = std::move(waiting);
}

void Scene::RebuildActive() {
  active_.clear();
  // Each subtree's part of the list is remembered, so the next rebuild (one
  // per frame that changed the scene) copies the parts that did not change
  // instead of walking them: most of a board is cells that take no frames
  // and resting bricks.
  auto collect = [this](auto& self, const GameObject& object) -> void {
    if (!object.activeSelf_) return;
    if (object.framedBelowKnown_) {
      active_.insert(active_.end(), object.framedBelow_.begin(), object.framedBelow_.end());
      return;
    }
    const std::size_t before = active_.size();
    for (const auto& c : object.components_)
      if (!c->framesNothing_) active_.push_back(c.get());
    for (const auto& child : object.children_) self(self, *child);
    object.framedBelow_.assign(active_.begin() + static_cast<std::ptrdiff_t>(before), active_.end());
    object.framedBelowKnown_ = true;
  };
  for (const auto& root : roots_) collect(collect, *root);
  activeVersion_ = hierarchyVersion_;
}

void Scene::FrameComponents() {
  if (activeVersion_ != hierarchyVersion_) RebuildActive();
  // The list is fixed before the first Frame call: what those calls enable,
  // activate or add waits for the next frame.
  std::vector<Component*> list = std::exchange(framed_, {});
  list.clear();
  for (Component* c : active_)
    if (c->started_ && c->enabled_ && !c->framesNothing_) list.push_back(c);
  const std::uint64_t version = hierarchyVersion_;
  if (framingDepth_++ == 0) destroyedWhileFraming_.clear();
  for (Component* c : list) {
    if (!destroyedWhileFraming_.empty() &&
        std::find(destroyedWhileFraming_.begin(), destroyedWhileFraming_.end(), c) != destroyedWhileFraming_.end())
      continue;
    // While nothing was moved or (de)activated, every listed component is in
    // the active part of the scene.
    if (hierarchyVersion_ == version ? c->enabled_ : c->IsActiveAndEnabled()) c->Frame();
  }
  if (--framingDepth_ == 0) destroyedWhileFraming_.clear();
  list.clear();
  framed_ = std::move(list);
}

FrameNeed Scene::FrameNeeds() {
  if (activeVersion_ != hierarchyVersion_) RebuildActive();
  FrameNeed strongest = FrameNeed::None;
  for (const Component* c : active_) {
    if (!c->started_ || !c->enabled_ || c->framesNothing_) continue;
    const FrameNeed need = c->NeedsFrames();
    if (need == FrameNeed::RealTime) return need;
    if (need == FrameNeed::ScaledTime) strongest = need;
  }
  return strongest;
}

void Scene::AddTask(Component& owner, std::function<bool()> step) {
  auto task = std::make_shared<Task>();
  task->owner = Ref<Component>(&owner);
  task->step = std::move(step);
  if (runtime_.InFrame()) task->startedInFrame = runtime_.GetTime().FrameCount();
  tasks_.push_back(std::move(task));
}

void Scene::AdvanceTasks() {
  // A task took its first step when it started; one started during this
  // frame takes its next step in the next frame, like every other.
  const long frame = runtime_.GetTime().FrameCount();
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count && i < tasks_.size(); ++i) {
    std::shared_ptr<Task> task = tasks_[i];
    if (task->done || task->startedInFrame == frame) continue;
    Component* owner = task->owner.Get();
    if (!owner) {
      task->done = true;
      continue;
    }
    if (!owner->gameObject().ActiveInHierarchy()) continue;  // paused while hidden
    if (task->step()) task->done = true;
  }
  std::erase_if(tasks_, [](const auto& t) { return t->done || !t->owner; });
}

void Scene::DueDelayedDestructions() {
  const double now = runtime_.GetTime().TimeSinceStart();
  std::vector<Ref<GameObject>> due;
  std::erase_if(delayed_, [&](const DelayedDestruction& d) {
    if (!d.object) return true;
    if (d.due > now + 1e-6) return false;
    due.push_back(d.object);
    return true;
  });
  for (auto& ref : due)
    if (auto* o = ref.Get()) Destroy(*o);
}

void Scene::RunDestroyCallbacks(GameObject& object) {
  std::vector<Ref<Component>> order;
  std::vector<Ref<GameObject>> objects;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    objects.emplace_back(&o);
    for (auto& c : o.components_) order.emplace_back(c.get());
    for (auto& child : o.children_) collect(*child);
  };
  collect(object);
  for (auto& ref : order)
    if (auto* c = ref.Get()) CallDisable(*c);
  for (auto& ref : order) {
    Component* c = ref.Get();
    if (!c) continue;
    // What it subscribed to stops calling it before it tidies up, so an
    // event raised by a later destroy callback never reaches it.
    c->MarkDestroyed();
    if (c->created_) {
      c->created_ = false;
      c->OnDestroy();
    }
  }
  for (auto& ref : objects)
    if (auto* o = ref.Get()) o->MarkDestroyed();
}

void Scene::DestroyNow(GameObject& object) {
  Ref<GameObject> alive(&object);
  RunDestroyCallbacks(object);
  if (framingDepth_ > 0 && alive) {
    auto note = [this](auto& self, const GameObject& o) -> void {
      for (const auto& c : o.components_) destroyedWhileFraming_.push_back(c.get());
      for (const auto& child : o.children_) self(self, *child);
    };
    note(note, *alive);
  }
  if (alive) alive->Detach().reset();
}

void Scene::FlushDestroyed() {
  // Destroy callbacks may mark more objects; they go in the same flush.
  while (!destroyQueue_.empty()) {
    auto queue = std::exchange(destroyQueue_, {});
    for (auto& ref : queue)
      if (auto* o = ref.Get()) DestroyNow(*o);
  }
}

void Scene::DestroyAll() {
  tearingDown_ = true;
  HierarchyChanged();
  for (auto* root : Roots()) RunDestroyCallbacks(*root);
  tasks_.clear();
  roots_.clear();
  destroyQueue_.clear();
  delayed_.clear();
}

}  // namespace engine
