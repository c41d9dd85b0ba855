#pragma once
// The game's pictures, drawn by code as anti-aliased coverage masks that
// images tint with their colour. Each picture is made once per runtime: the
// same call returns the same sprite, so equal bricks share one picture.

#include <string>

#include "engine/ui/sprite.h"

namespace numbricks::art {

// A size × size rounded rectangle; the border equals radius, so a sliced
// image keeps round corners at any size.
engine::ui::SpriteRef RoundedRectSprite(int size, int radius);
// The outline of a width × height rounded rectangle with corners of radius,
// line wide, inside its box: the keyboard focus's ring. Shown unsliced, it
// is drawn at the pixels it covers, its radius and line scaled alike.
engine::ui::SpriteRef RingSprite(int width, int height, int radius, int line);
// A filled circle of diameter size; the border of half the size stretches it
// into a capsule.
engine::ui::SpriteRef CircleSprite(int size);
// A flat-topped hexagon filling a size × size box (corners at the middle of
// the left and right edges), for the cells and bricks of the hexagonal board.
engine::ui::SpriteRef HexagonSprite(int size);
// That hexagon's outline, line pixels wide and drawn inside its edge: the
// keys' cursor on the hexagonal board.
engine::ui::SpriteRef HexagonRingSprite(int size, int line);

// Pictures that stand for the k-th number of a game's sequence.
// Dice faces (one to six pips) come first, then figures told apart by their
// outline: triangle, diamond, pentagon, saltire, star, cross, crescent,
// heart, lightning bolt, hourglass, sparkle, ring.
engine::ui::SpriteRef NumberPictureSprite(int index, int size);
// The same sequence drawn hollow (rings and outlines): the second picture set.
engine::ui::SpriteRef NumberOutlineSprite(int index, int size);
// How many distinct pictures the two sequences hold.
inline constexpr int kNumberPictureCount = 18;

}  // namespace numbricks::art
