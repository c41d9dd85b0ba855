#pragma once
// Coverage masks for the pictures our own code draws: how much of each pixel
// a shape covers, for sprites and icons alike.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "art/shapes.h"
#include "engine/ui/sprite.h"

namespace numbricks::art {

// The shape drawn into width × height pixels, its -1..1 frame stretched over
// them: each pixel is covered by how far its centre lies inside the outline,
// a ramp one pixel wide across the edge, at one evaluation per pixel.
std::vector<std::uint8_t> ShapeMask(int width, int height, const Shape& shape);

// The share of the rectangle [x0, x1] × [y0, y1] (x0 <= x1, y0 <= y1) that
// lies inside the disc of radius r about the origin: its exact area over the
// rectangle's.
double DiscCoverage(double x0, double x1, double y0, double y1, double r);

// A width × height rectangle with corners rounded to radius (clamped to half
// the shorter side), each pixel covered by its exact area. The straight parts
// are whole; one corner is worked out and mirrored into the other three.
std::vector<std::uint8_t> RoundedRectMask(int width, int height, int radius);

// The ellipse filling width × height pixels (a disc when square), each pixel
// covered by its exact area; one quarter is worked out and mirrored.
std::vector<std::uint8_t> EllipseMask(int width, int height);

// The picture drawn under key in this runtime, drawn by make on first use.
// The key names every parameter of the picture, so sprites and icons share
// one cache.
engine::ui::SpriteRef CachedPicture(const std::string& key, const std::function<engine::ui::SpriteRef()>& make);

}  // namespace numbricks::art
