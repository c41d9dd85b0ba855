/*
 * Ties a claim's place in the input's stack to its component: enabling puts it on top, disabling
 * takes it out.
 */
#include "engine/input/back_key_claim.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace engine {

void BackKeyClaim::OnEnable() { Input::Current(runtime()).ClaimBackKey(*this); }

void BackKeyClaim::OnDisable() { Input::Current(runtime()).ReleaseBackKey(*this); }

}  // namespace engine
