#pragma once
// Things that draw: images (a tinted picture or a plain rectangle) and texts.
// Graphics that accept hits are what the pointer finds.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  Rgba color;
  bool raycastTarget = true;

  std::string TypeName() const override { return "Graphic"; }
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced };

  SpriteRef sprite;  // none: a plain filled rectangle
  Type type = Type::Simple;
  bool preserveAspect = false;
  // Above 0, an unsliced picture takes a hit only where its coverage reaches
  // this share, so a hexagon answers for its own shape and not for the corners
  // of its rectangle that its neighbours cover.
  float alphaHitTestMinimumThreshold = 0;

  // Whether the picture covers the point (u, v) of the rectangle (0..1 each,
  // from the bottom left) enough to take a hit there.
  bool CoversForHit(Vec2 uv) const;

  std::string TypeName() const override { return "Image"; }
};

class Text : public Graphic {
 public:
  enum class Align { Left, Center, Right };

  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 48;  // canvas units
  bool bold = false;
  Align align = Align::Center;

  std::string TypeName() const override { return "Text"; }
};

// Fades a subtree and can stop it taking hits.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;

  std::string TypeName() const override { return "CanvasGroup"; }
};

// On a top-level object: the order in which top-level trees are drawn (higher on top).
class Canvas : public Component {
 public:
  int sortingOrder = 0;

  std::string TypeName() const override { return "Canvas"; }
};

}  // namespace engine::ui
