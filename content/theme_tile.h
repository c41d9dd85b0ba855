#pragma once
// The tile template of the theme panel: a small board in the tile's theme
// with its name and four sample bricks, the price still to pay with the ads icon for an
// ads price, and a frame and badge that mark the current theme.

#include "engine/core/prefab.h"
#include "engine/core/math.h"

namespace numbricks::content {

engine::PrefabRef ThemeTilePrefab();

}  // namespace numbricks::content
