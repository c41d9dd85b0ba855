#pragma once
// The look of the keyboard focus's ring: a line in the theme's text colour
// round the focused control, a little apart from it, its corners following
// the control's own (a disc gets a circle, a wide button a rounded frame).

#include "engine/core/prefab.h"

namespace numbricks::content {

engine::PrefabRef FocusRingPrefab();

}  // namespace numbricks::content
