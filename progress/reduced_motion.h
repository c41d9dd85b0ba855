#pragma once
// The player's "reduced motion" setting, kept in the preferences store under
// "ReducedMotion" (1 on; anything else, or nothing, off). With it on, bricks
// travel in a shorter time and leave out their squash, pop, grow-in and
// settle, and the counters show a new number at once instead of counting to
// it. Completion callbacks keep their order and their delays, and nothing
// saved depends on it, so no rule of any game changes.

#include "engine/core/preferences.h"

namespace engine {
class Runtime;
}

namespace numbricks {

struct ReducedMotion {
  static constexpr const char* kKey = "ReducedMotion";
  // A travel takes this share of its usual duration.
  static constexpr float kTravelShare = 0.5f;

  // The setting as the running game sees it and the player switches it:
  // through the player's progress, so a switch the store refuses still
  // holds, shows in the save notice and lands with the next save.
  static bool IsOn(engine::Runtime& runtime);
  static void SetOn(engine::Runtime& runtime, bool on);

  // Straight in the store: for the command line before any scene, and tests.
  static bool IsOn(const engine::PreferencesStore& prefs) { return prefs.GetInt(kKey, 0) == 1; }
  static void SetOn(engine::PreferencesStore& prefs, bool on) { prefs.SetInt(kKey, on ? 1 : 0); }
};

}  // namespace numbricks
