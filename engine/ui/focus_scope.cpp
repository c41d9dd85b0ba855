/*
 * Enabling puts the scope on the runtime's KeyboardFocus stack; disabling takes it off, wherever
 * it stands.
 */
#include "engine/ui/focus_scope.h"

#include "engine/core/runtime.h"
#include "engine/ui/keyboard_focus.h"

namespace engine::ui {

void FocusScope::OnEnable() { KeyboardFocus::Current(runtime()).Enter(*this); }

void FocusScope::OnDisable() { KeyboardFocus::Current(runtime()).Leave(*this); }

}  // namespace engine::ui
