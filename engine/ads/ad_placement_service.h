#pragma once
// The second ad service: ads addressed by placement name rather than by ad
// object. Listeners hear when a placement is ready, when something went
// wrong, and when an ad of a placement starts and finishes (with how it
// ended). It plays through the local ad service's overlay: the rewarded
// placement (see AdSettings) as a rewarded ad, every other as an interstitial.
//
// Listeners are held weakly, bound to an owner object: a destroyed owner is
// never called again and needs no unregistering.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class AdService;
class Runtime;

enum class ShowResult { Failed, Skipped, Finished };

class AdPlacementListener {
 public:
  virtual ~AdPlacementListener() = default;
  virtual void OnPlacementReady(const std::string& placementId) = 0;
  virtual void OnPlacementError(const std::string& message) = 0;
  virtual void OnPlacementStart(const std::string& placementId) = 0;
  virtual void OnPlacementFinish(const std::string& placementId, ShowResult result) = 0;
};

class AdPlacementService {
 public:
  // The runtime's service.
  static AdPlacementService& Current(Runtime& runtime);
  // Made by the runtime, as its class-wide instance; it plays through the
  // same runtime's ad service.
  explicit AdPlacementService(Runtime& runtime);

  // Loads every placement named in the ad settings; later calls do nothing.
  void Initialize();
  bool IsInitialized() const { return initialized_; }

  // listener hears every report until owner is destroyed.
  void AddListener(const Object& owner, AdPlacementListener& listener);
  std::size_t ListenerCount() const;

  bool IsReady(const std::string& placementId) const;
  // Plays the placement's ad: start, then finish when it is closed (finished
  // when it ran to its end, skipped when closed early). A placement that is
  // not ready reports an error and a failed finish. The placement loads again
  // after it finishes.
  void Show(const std::string& placementId);

 private:
  struct Listener {
    WeakLife owner;
    AdPlacementListener* listener;
  };
  struct Placement {
    bool loading = false;
    bool ready = false;
  };

  void Load(const std::string& placementId);
  // Calls report on every live listener, on a snapshot of the list, so a
  // listener may add others or destroy owners while it is called.
  template <class Report>
  void Notify(Report report);

  AdService& ads_;
  bool initialized_ = false;
  std::vector<Listener> listeners_;
  std::map<std::string, Placement> placements_;
  // Guards pending loads: they die with the service.
  std::shared_ptr<const LifeToken> life_ = std::make_shared<const LifeToken>();
};

}  // namespace engine
