/*
 * Goes through the current UserProgress, storing 1 or 0 and counting only 1 as on.
 */
#include "progress/reduced_motion.h"

#include "progress/user_progress.h"

namespace numbricks {

bool ReducedMotion::IsOn(engine::Runtime& runtime) { return UserProgress::Current(runtime).GetSetting(kKey, 0) == 1; }

void ReducedMotion::SetOn(engine::Runtime& runtime, bool on) { UserProgress::Current(runtime).SetSetting(kKey, on ? 1 : 0); }

}  // namespace numbricks
