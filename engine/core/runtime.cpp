#include "engine/core/runtime.h"

#include <cstdio>
#include <cstdlib>

#include "engine/ads/ad_service.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {
Runtime* current = nullptr;
}

Runtime::Runtime(PreferencesStore& prefs, std::uint64_t seed)
    : prefs_(&prefs), random_(seed), audio_(std::make_unique<AudioSystem>()), previous_(current) {
  current = this;
  scene_ = std::make_unique<Scene>(*this, "");
}

Runtime::~Runtime() {
  // The scene goes first: its components may still talk to class-wide objects.
  scene_.reset();
  for (auto it = classWideOrder_.rbegin(); it != classWideOrder_.rend(); ++it) classWide_.erase(*it);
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

AudioSystem& Runtime::Audio() { return *audio_; }

void Runtime::SetAudio(std::unique_ptr<AudioSystem> audio) {
  if (audio) audio_ = std::move(audio);
}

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
  audio_->Advance(unscaledSeconds);
  // Ads load and count down in real time, in every scene.
  if (auto* ads = FindClassWide<AdService>()) ads->Advance();
  Scene& scene = *scene_;
  scene.StartPending();
  input_.ApplyKeys();
  ClassWide<ui::EventSystem>().Dispatch(scene, input_.TakePointerEvents());
  scene.FrameComponents();
  scene.AdvanceTasks();
  scene.DueDelayedDestructions();
  scene.FlushDestroyed();
  inFrame_ = false;
  if (!pendingScene_.empty()) SwitchScene(std::exchange(pendingScene_, {}));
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
