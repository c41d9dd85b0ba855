#pragma once
// The brick templates every game copies: the numbered brick (a rounded tile
// with its number as text or picture and its animations) and the lines
// game's empty cell.

#include <functional>

#include "engine/animation/animator.h"
#include "engine/core/prefab.h"
#include "engine/ui/graphic.h"

namespace numbricks {

// Dresses the picture under a brick's number or a cell: a game whose cells
// are not the rounded tile draws its own shape. Given it, the template never
// looks up the tile's picture only to have it replaced on every new brick.
using BrickLook = std::function<void(engine::ui::Image&)>;

// A numbered brick of cellSize × cellSize canvas units, pivot in the middle;
// the rounded tile, sliced, unless look says otherwise.
engine::PrefabRef BrickPrefab(float cellSize, BrickLook look = {});

// A plain clickable cell named "Cell", tinted with the current theme's empty
// colour when it is made; looks as the brick does.
engine::PrefabRef EmptyCellPrefab(float cellSize, BrickLook look = {});

// The brick's state machine: "Default" at rest, "Land" a squash, "Merge" a
// pop, "Blink" a pulse that lasts until "Default", "Appear" the grow-in of a
// new brick and "Settle" the give of one that ends a travel; each trigger
// leads to the state of its name.
engine::AnimatorControllerRef BrickAnimatorController();
// The grow-in of a new brick, for the games' own brick templates too.
engine::AnimationClip BrickAppearClip();

}  // namespace numbricks
