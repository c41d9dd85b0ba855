/*
 * Goes through the current progress record; a setting that was never stored reads as off.
 */
#include "progress/reduced_motion.h"

#include "progress/user_progress.h"

namespace numbricks {

bool ReducedMotion::IsOn() { return UserProgress::Current().GetSetting(kKey, 0) == 1; }

void ReducedMotion::SetOn(bool on) { UserProgress::Current().SetSetting(kKey, on ? 1 : 0); }

}  // namespace numbricks
