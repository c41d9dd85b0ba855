/*
 * Ties a layer's hold on the input to its component: enabling puts it on top, disabling takes it
 * out.
 */
#include "engine/input/modal_input.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace engine {

void ModalInput::OnEnable() { Input::Current(runtime()).HoldModal(*this); }

void ModalInput::OnDisable() { Input::Current(runtime()).ReleaseModal(*this); }

}  // namespace engine
