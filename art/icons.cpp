/*
 * Builds each control icon from simple shapes in a -1..1 frame with y up, and returns it as a
 * sprite. An icon function hands its name, the size and a builder lambda to the shared helper,
 * which looks the pair up in the runtime's picture cache. The builder runs only on a miss; its
 * shape then goes into a sprite that turns it into coverage when drawn. Later calls with that name
 * and size skip the geometry altogether.
 */
#include "art/icons.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "art/coverage_mask.h"
#include "art/shapes.h"

namespace numbricks::art {
namespace {

using engine::ui::SpriteRef;

constexpr float kPi = std::numbers::pi_v<float>;

// The key, such as "Play@96", is also the sprite's name. The cache is shared with other pictures,
// so two icons given one name and size would both show whichever was made first. Capturing by
// reference works because CachedPicture calls the lambda before it returns.
SpriteRef Cached(const std::string& name, int size, const std::function<Shape()>& make) {
  const std::string key = name + "@" + std::to_string(size);
  return CachedPicture(key, [&] { return ShapeSprite(key, size, 0, make()); });
}

constexpr float kStroke = 0.13f;  // half width of the line icons

// The sign mirrors the figure: 1 puts the tip at x = 0.3 and the arms' far ends at -0.2, so it
// points right.
Shape Chevron(float direction) {
  const Point tip{0.3f * direction, 0};
  return Union({Capsule({-0.2f * direction, 0.55f}, tip, kStroke), Capsule({-0.2f * direction, -0.55f}, tip, kStroke)});
}

// The box runs to x = -0.4 and the cone starts at -0.5, so they overlap and leave no seam.
Shape Speaker() {
  return Union({RoundedBox({-0.8f, -0.28f}, {-0.4f, 0.28f}, 0.06f),
                Polygon({{-0.5f, -0.28f}, {-0.05f, -0.7f}, {-0.05f, 0.7f}, {-0.5f, 0.28f}})});
}

}  // namespace

SpriteRef ArrowLeftIcon(int size) {
  return Cached("ArrowLeft", size, [] { return Chevron(-1); });
}

SpriteRef ArrowRightIcon(int size) {
  return Cached("ArrowRight", size, [] { return Chevron(1); });
}

SpriteRef RestartIcon(int size) {
  return Cached("Restart", size, [] {
    // A circle open at the upper right, its end turned into an arrow head.
    const float r = 0.58f;
    // 0.12 of a turn is 43 degrees; the arc runs on 288 degrees to 331, leaving a gap of 72 for
    // the head.
    const float end = 2 * kPi * 0.12f;
    const Point head{r * std::cos(end), r * std::sin(end)};
    return Union({Arc({0, 0}, r, 2 * kStroke, end, end + 2 * kPi * 0.8f),
                  Polygon({{head.x - 0.32f, head.y + 0.02f}, {head.x + 0.32f, head.y + 0.02f}, {head.x, head.y - 0.34f}})});
  });
}

SpriteRef UndoIcon(int size) {
  return Cached("Undo", size, [] {
    // The upper half of a circle, its left end turned into a head pointing down.
    const Point centre{0.12f, -0.2f};
    const float r = 0.5f;
    const float leftX = centre.x - r;
    return Union({Arc(centre, r, 2 * kStroke, 0, kPi),
                  Polygon({{leftX - 0.32f, centre.y + 0.02f}, {leftX + 0.32f, centre.y + 0.02f}, {leftX, centre.y - 0.36f}})});
  });
}

SpriteRef PauseIcon(int size) {
  return Cached("Pause", size, [] {
    return Union({RoundedBox({-0.5f, -0.62f}, {-0.14f, 0.62f}, 0.1f), RoundedBox({0.14f, -0.62f}, {0.5f, 0.62f}, 0.1f)});
  });
}

SpriteRef PlayIcon(int size) {
  // The corners' mean x is -0.06, so the triangle balances near the middle although it reaches
  // further right than left.
  return Cached("Play", size, [] { return Polygon({{-0.42f, -0.66f}, {0.66f, 0}, {-0.42f, 0.66f}}); });
}

SpriteRef SoundOnIcon(int size) {
  return Cached("SoundOn", size, [] {
    return Union({Speaker(), Arc({-0.05f, 0}, 0.38f, 0.14f, -kPi / 4, kPi / 4),
                  Arc({-0.05f, 0}, 0.7f, 0.14f, -kPi / 4, kPi / 4)});
  });
}

SpriteRef SoundOffIcon(int size) {
  return Cached("SoundOff", size, [] {
    return Union({Speaker(), Capsule({0.25f, -0.3f}, {0.8f, 0.3f}, 0.09f), Capsule({0.25f, 0.3f}, {0.8f, -0.3f}, 0.09f)});
  });
}

SpriteRef PaletteIcon(int size) {
  return Cached("Palette", size, [] {
    // A painter's palette: a disc with a thumb hole and four wells of paint.
    Shape board = Minus(Disc({0, 0}, 0.8f), Disc({0.42f, -0.38f}, 0.17f));
    // Each pass cuts from the result of the last, so a point must clear every hole to be covered.
    for (Point well : {Point{-0.4f, 0.12f}, Point{-0.14f, 0.45f}, Point{0.28f, 0.42f}, Point{-0.3f, -0.32f}})
      board = Minus(board, Disc(well, 0.13f));
    return board;
  });
}

SpriteRef PowerIcon(int size) {
  return Cached("Power", size, [] {
    // The gap is 0.6 radians either side of straight up, wide enough for the bar to pass without
    // touching the ring.
    return Union({Arc({0, -0.05f}, 0.58f, 2 * kStroke, kPi / 2 + 0.6f, kPi / 2 + 2 * kPi - 0.6f),
                  Capsule({0, 0.05f}, {0, 0.72f}, kStroke)});
  });
}

SpriteRef CloseIcon(int size) {
  return Cached("Close", size, [] {
    return Union({Capsule({-0.5f, -0.5f}, {0.5f, 0.5f}, kStroke), Capsule({-0.5f, 0.5f}, {0.5f, -0.5f}, kStroke)});
  });
}

SpriteRef CheckIcon(int size) {
  return Cached("Check", size, [] {
    return Union({Capsule({-0.55f, 0.02f}, {-0.15f, -0.4f}, kStroke), Capsule({-0.15f, -0.4f}, {0.6f, 0.45f}, kStroke)});
  });
}

SpriteRef CoinIcon(int size) {
  return Cached("Coin", size, [] {
    // A rim and a face with a vertical notch, readable at small sizes.
    Shape rim = Minus(Disc({0, 0}, 0.9f), Disc({0, 0}, 0.72f));
    Shape face = Minus(Disc({0, 0}, 0.6f), RoundedBox({-0.09f, -0.36f}, {0.09f, 0.36f}, 0.08f));
    return Union({rim, face});
  });
}

SpriteRef AdsIcon(int size) {
  return Cached("Ads", size, [] {
    return Minus(RoundedBox({-0.85f, -0.6f}, {0.85f, 0.6f}, 0.18f), Polygon({{-0.25f, -0.34f}, {0.4f, 0}, {-0.25f, 0.34f}}));
  });
}

SpriteRef CrownIcon(int size) {
  return Cached("Crown", size, [] {
    // Each ball sits low enough to overlap its spike: the middle one reaches down to 0.5, below
    // the tip at 0.55.
    return Union({Polygon({{-0.8f, -0.5f}, {-0.8f, 0.35f}, {-0.4f, 0.0f}, {0, 0.55f}, {0.4f, 0.0f}, {0.8f, 0.35f},
                           {0.8f, -0.5f}}),
                  Disc({-0.8f, 0.42f}, 0.12f), Disc({0, 0.62f}, 0.12f), Disc({0.8f, 0.42f}, 0.12f)});
  });
}

SpriteRef SpinnerIcon(int size) {
  return Cached("Spinner", size, [] {
    // Three quarters of a ring with round ends: turned, it reads as "busy".
    const float r = 0.62f;
    // From 90 to 360 degrees, which leaves the upper right quarter open. Arc cuts its ends flat,
    // so discs of half the stroke's width round them.
    const float from = kPi / 2, to = kPi / 2 + 1.5f * kPi;
    return Union({Arc({0, 0}, r, 2 * kStroke, from, to), Disc({r * std::cos(from), r * std::sin(from)}, kStroke),
                  Disc({r * std::cos(to), r * std::sin(to)}, kStroke)});
  });
}

}  // namespace numbricks::art
