#pragma once
// The order in which the scene is drawn: top-level trees by their canvas
// sorting order (stable), then each tree parents first, later siblings on top.
// Hit tests walk the same list backwards, and miss what rect masks clip away.

#include <vector>

#include "engine/core/game_object.h"

namespace engine {
class Scene;
}

namespace engine::ui {

struct DrawItem {
  GameObject* object;
  float alpha;        // product of the canvas groups above and on it
  bool acceptsHits;   // no canvas group above it blocks hits
  bool clipped = false;  // a rect mask on it or above it limits it to clip
  Rect clip;             // canvas units; may be empty (nothing shows)
};

std::vector<DrawItem> DrawOrder(const Scene& scene);

// The topmost active graphic that accepts hits at a canvas point, or none.
// With within, only graphics at or below that object count: what lies above
// them elsewhere does not hide them.
GameObject* HitTest(const Scene& scene, Vec2 canvasPoint, const GameObject* within = nullptr);

}  // namespace engine::ui
