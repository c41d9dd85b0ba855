#pragma once
// The scene: the tree of objects of one screen, the frame phases that call
// their components, timed tasks and deferred destruction.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"

namespace engine {

class Runtime;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  // Destroys every object, with their disable and destroy callbacks.
  ~Scene();

  const std::string& Name() const { return name_; }
  Runtime& GetRuntime() const { return runtime_; }

  // A new empty object, last child of parent (or last top-level object).
  GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);

  // A copy of the template as the last child of parent (none: top level).
  // Its components are created once the whole copy is built.
  GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  template <class T>
  T* Instantiate(const Prefab& prefab, GameObject* parent = nullptr) {
    return Instantiate(prefab, parent).GetComponentInChildren<T>(true);
  }

  // Marks the object for destruction at the end of the frame, or after delay
  // seconds of scaled time.
  void Destroy(GameObject& object, float delaySeconds = 0);

  std::vector<GameObject*> Roots() const;
  // The first active object whose name or path ends with suffix, in scene order.
  GameObject* FindActive(const std::string& suffix) const;
  // Calls visit on every object in scene order (parents before children).
  void Visit(const std::function<void(GameObject&)>& visit, bool includeInactive = false) const;

  // Groups component creation: while a batch is open, added components wait
  // and are created together when the outermost batch closes.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // Frame phases, run by the runtime in its documented order.
  void StartPending();
  void FrameComponents();
  void AdvanceTasks();
  void DueDelayedDestructions();
  void FlushDestroyed();

  void AddTask(Component& owner, std::function<bool()> step);
  std::size_t TaskCount() const { return tasks_.size(); }
  // The strongest frame need of the components that take frames
  // (Component::NeedsFrames).
  FrameNeed FrameNeeds();
  // Work that needs more frames: timed tasks, pending starts, destructions.
  bool HasPendingWork() const {
    return !tasks_.empty() || !pendingStart_.empty() || !destroyQueue_.empty() || !delayed_.empty();
  }

 private:
  friend class GameObject;
  friend class Component;

  struct Task {
    Ref<Component> owner;
    std::function<bool()> step;
    bool done = false;
    long startedInFrame = -1;  // a task started during a frame waits for the next
  };
  struct DelayedDestruction {
    Ref<GameObject> object;
    double due;
  };

  // Which components exist, their order or their objects' activity changed.
  void HierarchyChanged() { ++hierarchyVersion_; }
  void RebuildActive();
  void ComponentAdded(Component& component);
  void ActivationChanged(GameObject& object, bool nowActive);
  void Awaken(Component& component);
  void CallEnable(Component& component);
  void CallDisable(Component& component);
  void RunDestroyCallbacks(GameObject& object);
  void DestroyNow(GameObject& object);
  void DestroyAll();

  Runtime& runtime_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  int batchDepth_ = 0;
  std::vector<Ref<Component>> pendingCreate_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<std::shared_ptr<Task>> tasks_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<DelayedDestruction> delayed_;
  // Every component of the active part of the scene, in scene order, as of
  // hierarchyVersion_ == activeVersion_: FrameComponents rebuilds it only
  // after a change instead of walking the whole tree every frame.
  std::vector<Component*> active_;
  std::vector<Component*> framed_;  // storage reused by FrameComponents
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t activeVersion_ = ~std::uint64_t{0};
  // While Frame calls run, the components destroyed meanwhile (a Frame that
  // flushes destructions), so the rest of the pass skips them.
  int framingDepth_ = 0;
  std::vector<const Component*> destroyedWhileFraming_;
  bool tearingDown_ = false;
};

}  // namespace engine
