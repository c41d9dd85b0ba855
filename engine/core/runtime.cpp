#include "engine/core/runtime.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/core/scene.h"

namespace engine {

namespace {
Runtime* current = nullptr;
}

Runtime::Runtime(PreferencesStore& prefs, std::uint64_t seed)
    : prefs_(&prefs), random_(seed), previous_(current) {
  current = this;
  scene_ = std::make_unique<Scene>(*this, "");
}

Runtime::~Runtime() {
  // The scene goes first: its components may still talk to class-wide objects.
  scene_.reset();
  frameHooks_.clear();
  // One going may still reach for another (and even make one anew): each
  // leaves the map before it is destroyed, and the newest goes first.
  while (!classWideOrder_.empty()) {
    const auto key = classWideOrder_.back();
    classWideOrder_.pop_back();
    auto found = classWide_.find(key);
    std::erase_if(known_, [&](const KnownClassWide& k) { return k.object == found->second.get(); });
    auto holder = std::move(found->second);
    classWide_.erase(found);
    holder.reset();
  }
  current = previous_;
}

Runtime& Runtime::Current() {
  if (!current) {
    std::fputs("numbricks: no runtime is current\n", stderr);
    std::abort();
  }
  return *current;
}

Runtime* Runtime::TryCurrent() { return current; }

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
  sceneBuilders_[name] = std::move(builder);
}

void Runtime::LoadScene(const std::string& name) {
  if (inFrame_) pendingScene_ = name;
  else SwitchScene(name);
}

void Runtime::SwitchScene(const std::string& requested) {
  // The name may belong to the scene about to go (a reload of the active one).
  const std::string name = requested;
  auto it = sceneBuilders_.find(name);
  if (it == sceneBuilders_.end()) {
    log_.Error("no scene named \"" + name + "\"");
    return;
  }
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this, name);
  scene_->BeginBatch();
  it->second(*scene_);
  scene_->EndBatch();
}

void Runtime::Frame(float unscaledSeconds) {
  inFrame_ = true;
  time_.BeginFrame(unscaledSeconds);
  RunHooks(FramePhase::TimeAdvanced);
  Scene& scene = *scene_;
  scene.StartPending();
  RunHooks(FramePhase::Input);
  scene.FrameComponents();
  scene.AdvanceTasks();
  scene.DueDelayedDestructions();
  scene.FlushDestroyed();
  inFrame_ = false;
  if (!pendingScene_.empty()) SwitchScene(std::exchange(pendingScene_, {}));
}

void Runtime::AddFrameHook(FramePhase phase, FrameHook hook) { frameHooks_[phase].push_back(std::move(hook)); }

void Runtime::RunHooks(FramePhase phase) {
  auto found = frameHooks_.find(phase);
  if (found == frameHooks_.end()) return;
  // By index: a hook may make a service that adds its own, which then runs
  // in this frame already, after the others.
  auto& hooks = found->second;
  for (std::size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

void Runtime::SetReferenceResolution(Vec2 size) { SetCanvasShape({size}); }

void Runtime::SetCanvasShape(const CanvasShape& shape) {
  canvasShape_ = shape;
  SetScreen(screen_.PixelWidth(), screen_.PixelHeight());
}

void Runtime::SetScreen(int pixelWidth, int pixelHeight) {
  referenceResolution_ = canvasShape_.CanvasFor(pixelWidth, pixelHeight);
  screen_ = CanvasMapping(referenceResolution_, pixelWidth, pixelHeight);
}

void Runtime::OpenUrl(const std::string& url) {
  if (urlOpener_) urlOpener_(url);
  else log_.Info("open link: " + url);
}

}  // namespace engine
