#pragma once
// Which controls the keyboard focus may rest on, and the order Tab takes
// them in: the order a player reads the screen, rows from the top down and
// each row from left to right, wherever the controls sit in the scene's
// tree. A control joins a row while its centre lies within the height of the
// row's highest control, so a bar of buttons of unequal sizes stays one row.

#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

class Selectable;

// The control takes input now (active, enabled, interactable, not on its way
// out), lies inside within when one is given, and no canvas group above it
// hides it or stops its hits: where a pointer could press it.
bool Focusable(const Selectable& control, const GameObject* within);

// Every focusable control of the scene (of within's subtree, when given), in
// reading order.
std::vector<Selectable*> FocusOrder(const Scene& scene, const GameObject* within);

// The centre of the control's rectangle on the canvas.
Vec2 FocusCentre(const Selectable& control);

}  // namespace engine::ui
