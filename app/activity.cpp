#include "app/activity.h"

#include "engine/ads/ad_service.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace numbricks::app {

Activity SceneActivity(engine::Runtime& runtime) {
  const bool scaledTimeStands = runtime.GetTime().TimeScale() <= 0;
  engine::Scene& scene = runtime.ActiveScene();
  // Components that work in their frames (animators, timers) say so
  // themselves; scaled-time work stands still while the time scale is 0.
  switch (scene.FrameNeeds()) {
    case engine::FrameNeed::RealTime: return Activity::Moving;
    case engine::FrameNeed::ScaledTime:
      if (!scaledTimeStands) return Activity::Moving;
      break;
    case engine::FrameNeed::None: break;
  }
  // Ads load and count down on unscaled time, paused or not.
  if (const auto* ads = runtime.FindClassWide<engine::AdService>(); ads && ads->HasPendingWork()) return Activity::Moving;
  // The sound device is let go after a quiet second, in a frame.
  if (engine::AudioSystem::Current(runtime).NeedsFrames()) return Activity::Moving;
  if (scene.HasPendingWork()) return scaledTimeStands ? Activity::Frozen : Activity::Moving;
  return Activity::Idle;
}

}  // namespace numbricks::app
