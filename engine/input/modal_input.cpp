#include "engine/input/modal_input.h"

#include "engine/core/runtime.h"

namespace engine {

void ModalInput::OnEnable() { runtime().GetInput().HoldModal(*this); }

void ModalInput::OnDisable() { runtime().GetInput().ReleaseModal(*this); }

}  // namespace engine
