#include "engine/input/back_key_claim.h"

#include "engine/core/runtime.h"

namespace engine {

void BackKeyClaim::OnEnable() { runtime().GetInput().ClaimBackKey(*this); }

void BackKeyClaim::OnDisable() { runtime().GetInput().ReleaseBackKey(*this); }

}  // namespace engine
