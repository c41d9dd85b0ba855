/*
 * Forwards input components' calls to the signals of one InputCommands set, looked up from the
 * component's runtime at each call.
 */
#include "games/fallingbricks/input/input_controller.h"

#include "engine/core/runtime.h"

namespace numbricks {

// The game subscribes through this same lookup, so both sides meet on one object.
InputCommands& InputController::Commands(engine::Runtime& runtime) { return runtime.ClassWide<InputCommands>(); }

void InputController::OnLeft() { Commands(runtime()).GoLeft(); }

void InputController::OnRight() { Commands(runtime()).GoRight(); }

void InputController::OnDown() { Commands(runtime()).Drop(); }

void InputController::OnMove(int column) { Commands(runtime()).MoveTo(column); }

void InputController::OnPress() { Commands(runtime()).PressDown(); }

void InputController::OnRelease() { Commands(runtime()).LetGo(); }

}  // namespace numbricks
