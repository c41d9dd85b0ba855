#include "games/fallingbricks/input/input_controller.h"

#include "engine/core/runtime.h"

namespace numbricks {

InputCommands& InputController::Commands(engine::Runtime& runtime) { return runtime.ClassWide<InputCommands>(); }

void InputController::OnLeft() { Commands(runtime()).Left.Raise(); }

void InputController::OnRight() { Commands(runtime()).Right.Raise(); }

void InputController::OnDown() { Commands(runtime()).Down.Raise(); }

void InputController::OnMove(int column) { Commands(runtime()).Move.Raise(column); }

void InputController::OnPress() { Commands(runtime()).Press.Raise(); }

void InputController::OnRelease() { Commands(runtime()).Release.Raise(); }

}  // namespace numbricks
