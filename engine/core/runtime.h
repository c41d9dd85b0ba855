#pragma once
// The runtime: the platform services of one run of the game (time, random
// numbers, named assets, preferences, log) and the active scene.
//
// One runtime is current at a time; the app and every test create their own.
// Class-wide objects (a single progress record, a theme controller, the
// input, the sound, ...) are kept here too: they survive scene reloads and
// end with the runtime, so one test never sees another's. The services of
// the layers above (input, sound, ads, the pointer's event system) are such
// objects and take their turn in the frame through a hook they add.
//
// A service is reached through the runtime it lives in, never a global: a
// component asks with its own runtime() (UserProgress::Current(runtime())),
// and code outside components (the app, tools, benches, tests) with the
// runtime it made. Each service names that one accessor; the class-wide
// instance it returns is the one of that runtime.
//
// Frame order, the one documented order every component can rely on:
//   1. time advances (scaled and unscaled), then the hooks of
//      FramePhase::TimeAdvanced run: the services that go by real time
//      (the sound's mix, the ads' loading and countdowns);
//   2. components added since the last frame get Start (when enabled and active);
//   3. the hooks of FramePhase::Input run: queued key input is applied, then
//      queued pointer input is dispatched;
//   4. Frame() runs on every enabled component of every active object, in scene order;
//   5. timed tasks advance with the scaled frame time;
//   6. delayed destructions whose time has come are marked;
//   7. end of frame: marked objects are destroyed (disable, then destroy callbacks);
//   8. a requested scene load happens.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/canvas_mapping.h"
#include "engine/core/canvas_shape.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine {

class Scene;
class GameObject;

// Where in the frame a service's hook runs (see the frame order above).
enum class FramePhase {
  TimeAdvanced,  // right after time advances, before Start
  Input,         // after Start, before the components' Frame
};

class Runtime {
 public:
  using SceneBuilder = std::function<void(Scene&)>;
  using FrameHook = std::function<void()>;

  explicit Runtime(PreferencesStore& prefs, std::uint64_t seed = 0x5eed);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // The current runtime; aborts with a message when there is none.
  static Runtime& Current();
  static Runtime* TryCurrent();

  Time& GetTime() { return time_; }
  Random& GetRandom() { return random_; }
  Assets& GetAssets() { return assets_; }
  PreferencesStore& Prefs() { return *prefs_; }
  Log& GetLog() { return log_; }

  // Scenes are built by name; LoadScene replaces the active one at the end of
  // the frame (at once when no frame is running).
  void RegisterScene(const std::string& name, SceneBuilder builder);
  void LoadScene(const std::string& name);
  Scene& ActiveScene() { return *scene_; }
  bool InFrame() const { return inFrame_; }

  // Runs one frame that lasted unscaledSeconds (see the frame order above).
  void Frame(float unscaledSeconds);

  // Runs hook in every frame from now on at phase, after the hooks added
  // there before it, for the runtime's life: a service adds its hook when it
  // is made, as a class-wide object that lives as long. A service that must
  // run after another one of its phase makes that one first (the pointer's
  // event system makes the input, so keys go before pointers).
  void AddFrameHook(FramePhase phase, FrameHook hook);

  // One instance of T for the runtime's life, made on first use; a T that
  // takes the runtime is made with it, so it reaches its fellow services
  // through the same runtime (and may add its frame hook). Objects go in the
  // reverse order they were made, so one that uses another from its
  // constructor outlives it.
  template <class T>
  T& ClassWide() {
    if (void* known = Known(typeid(T))) return *static_cast<T*>(known);
    auto key = std::type_index(typeid(T));
    auto it = classWide_.find(key);
    if (it == classWide_.end()) {
      T* made = nullptr;
      if constexpr (std::is_constructible_v<T, Runtime&>) made = new T(*this);
      else made = new T();
      auto holder = std::shared_ptr<void>(made, [](void* p) { delete static_cast<T*>(p); });
      it = classWide_.emplace(key, std::move(holder)).first;
      classWideOrder_.push_back(key);
    }
    known_.push_back({&typeid(T), it->second.get()});
    return *static_cast<T*>(it->second.get());
  }
  template <class T>
  T* FindClassWide() {
    if (void* known = Known(typeid(T))) return static_cast<T*>(known);
    auto it = classWide_.find(std::type_index(typeid(T)));
    if (it == classWide_.end()) return nullptr;
    known_.push_back({&typeid(T), it->second.get()});
    return static_cast<T*>(it->second.get());
  }

  // The canvas: the portrait reference resolution every layout is made for,
  // or, under a shape that widens, the wider canvas of a landscape screen.
  Vec2 ReferenceResolution() const { return referenceResolution_; }
  // A canvas of this size on every screen.
  void SetReferenceResolution(Vec2 size);
  // The canvas follows the screen's aspect as shape says.
  void SetCanvasShape(const CanvasShape& shape);

  // The screen the canvas is shown on: converts points and distances between
  // canvas units and screen pixels, so a threshold given in pixels holds at
  // every window size (runtime().Screen().PixelsToCanvas(20)). The backend
  // keeps it up to date; until one does, a screen of the canvas's own size.
  const CanvasMapping& Screen() const { return screen_; }
  void SetScreen(int pixelWidth, int pixelHeight);

  // Application requests, served by the backend.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  void OpenUrl(const std::string& url);
  void SetUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }

 private:
  void SwitchScene(const std::string& name);
  void RunHooks(FramePhase phase);

  PreferencesStore* prefs_;
  Time time_;
  Random random_;
  Assets assets_;
  Log log_;
  std::map<FramePhase, std::deque<FrameHook>> frameHooks_;  // a deque: adding moves none
  std::map<std::string, SceneBuilder> sceneBuilders_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  std::function<void(const std::string&)> urlOpener_;
  std::map<std::type_index, std::shared_ptr<void>> classWide_;
  std::vector<std::type_index> classWideOrder_;
  // The class-wide objects asked for so far, by the address of their type's
  // record: services are asked for many times a frame, and the map's order
  // compares type names. An object leaves this list before it is destroyed.
  struct KnownClassWide {
    const std::type_info* type;
    void* object;
  };
  std::vector<KnownClassWide> known_;
  void* Known(const std::type_info& type) const {
    for (const KnownClassWide& k : known_)
      if (k.type == &type) return k.object;
    return nullptr;
  }
  CanvasShape canvasShape_;
  Vec2 referenceResolution_ = canvasShape_.reference;
  CanvasMapping screen_{referenceResolution_, 1080, 1920};
  Runtime* previous_ = nullptr;
};

}  // namespace engine
