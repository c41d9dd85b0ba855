#pragma once
// Templates: a named recipe that builds a fresh copy of an object tree inside
// a parent. The copy's rectangle is the template's, so callers can read the
// template's pivot and size without making a copy.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/rect_transform.h"

namespace engine {

class GameObject;

struct Prefab {
  std::string name;
  RectTransform rect;
  // Adds the components and children of a copy to its root.
  std::function<void(GameObject& root)> build;
};

using PrefabRef = std::shared_ptr<const Prefab>;

}  // namespace engine
