#pragma once
// What an ad load asks for, and where a banner goes. Our house ads need no
// targeting, so a request carries nothing; a new one is made for every load.

namespace engine {

struct AdRequest {};

enum class AdPosition { Top, Bottom };

// A banner's size in canvas units.
struct AdSize {
  float width = 0;
  float height = 0;

  // A banner anchored at an edge, as wide as the screen, its height following
  // the width (taller on wide screens, never thinner than a finger).
  static AdSize AnchoredAdaptive(float screenWidth);
};

inline AdSize AdSize::AnchoredAdaptive(float screenWidth) {
  float height = screenWidth * 0.15f;
  if (height < 100) height = 100;
  if (height > 180) height = 180;
  return {screenWidth, height};
}

}  // namespace engine
