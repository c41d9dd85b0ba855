#pragma once
// The brick templates every game copies: the numbered brick (a rounded tile
// with its number as text or picture and its animations) and the lines
// game's empty cell.

#include "engine/animation/animator.h"
#include "engine/core/prefab.h"

namespace numbricks {

// A numbered brick of cellSize × cellSize canvas units, pivot in the middle.
engine::PrefabRef BrickPrefab(float cellSize);

// A plain clickable cell named "Cell", tinted with the current theme's empty
// colour when it is made.
engine::PrefabRef EmptyCellPrefab(float cellSize);

// The brick's state machine: "Default" at rest, "Land" a squash, "Merge" a
// pop, "Blink" a pulse that lasts until "Default", "Appear" the grow-in of a
// new brick and "Settle" the give of one that ends a travel; each trigger
// leads to the state of its name.
engine::AnimatorControllerRef BrickAnimatorController();
// The grow-in of a new brick, for the games' own brick templates too.
engine::AnimationClip BrickAppearClip();

}  // namespace numbricks
