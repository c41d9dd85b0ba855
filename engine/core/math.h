#pragma once
// Value types of the platform: vectors, colours and the math helpers the
// games rely on (logarithm, rounding with halves to even, clamping, powers of two).

#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
  friend constexpr Vec2 operator*(float k, Vec2 a) { return {a.x * k, a.y * k}; }
  friend constexpr Vec2 operator/(Vec2 a, float k) { return {a.x / k, a.y / k}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
  Vec2& operator+=(Vec2 b) { x += b.x; y += b.y; return *this; }
  Vec2& operator-=(Vec2 b) { x -= b.x; y -= b.y; return *this; }

  float Length() const { return std::sqrt(x * x + y * y); }
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Component-wise product, used for anchors and pivots (fractions of a size).
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
};

// Colour as four floats in 0..1.
struct Rgba {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  friend constexpr bool operator==(Rgba x, Rgba y) = default;

  // From 0xRRGGBB or 0xRRGGBBAA literals written in content.
  static constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
  Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static Rgba Lerp(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // "#RRGGBBAA", as the scene dump writes colours.
  std::string ToHex() const;
};

namespace mathf {

// Natural logarithm of value in base newBase.
inline float Log(float value, float newBase) { return std::log(value) / std::log(newBase); }

// Nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4).
// Out-of-range values stop at the int range and NaN gives 0, so a logarithm
// of 0 or an absurd saved value never turns into undefined behaviour.
inline int RoundToInt(float value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(static_cast<double>(value));
  if (rounded >= 2147483647.0) return 2147483647;
  if (rounded <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(rounded);
}
inline float Round(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value))); }

template <class T>
constexpr T Clamp(T value, T low, T high) {
  return value < low ? low : (value > high ? high : value);
}
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// The power of two nearest to value (ties go to the larger one); values below 1 give 1.
int ClosestPowerOfTwo(int value);

// Index limited to 0 .. count-1: below 0 gives 0, past the end gives the last.
constexpr int ClampIndex(int index, int count) { return index < 0 ? 0 : (index >= count ? count - 1 : index); }

// Remainder that is never negative, for tables that repeat.
constexpr int Repeat(int index, int count) { return ((index % count) + count) % count; }

}  // namespace mathf
}  // namespace engine
