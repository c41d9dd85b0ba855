/*
 * Takes gamma-coded sRGB to linear light and derives Lab values, luminance, contrast and simulated
 * colours from it. ToLab, RelativeLuminance and Simulate start at LinearOf, and Simulate alone
 * goes back through ToGamma. Ciede2000 works purely on Lab values, so its callers convert first.
 * No state is kept between calls, so they may come in any order.
 */
#include "support/color_science.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace numbricks::testing {
namespace {

constexpr double kPi = std::numbers::pi;

// The straight piece near black meets the power curve at 0.04045, where both give about 0.00313,
// the point at which ToGamma switches on the way back.
double ToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double ToGamma(double v) { return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }

struct Linear {
  double r, g, b;
};

Linear LinearOf(engine::Rgba c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }

double Radians(double degrees) { return degrees * kPi / 180; }
double Degrees(double radians) { return radians * 180 / kPi; }

// Hue angle in degrees, 0 to 360; 0 for a neutral colour.
double Hue(double a, double b) {
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

// Grows from 0 for a neutral colour towards 1 for a strong one; at c = 25 it is sqrt(1/2), about
// 0.707. The constant term keeps the divisor above zero at c = 0.
double Pow7Share(double c) {
  const double c7 = std::pow(c, 7);
  return std::sqrt(c7 / (c7 + std::pow(25.0, 7)));
}

}  // namespace

Lab ToLab(engine::Rgba srgb) {
  const Linear l = LinearOf(srgb);
  // sRGB primaries to XYZ, relative to the D65 white.
  const double x = (0.4124564 * l.r + 0.3575761 * l.g + 0.1804375 * l.b) / 0.95047;
  // These weights sum to 1, so white has y = 1 already and needs no division as x and z do.
  const double y = 0.2126729 * l.r + 0.7151522 * l.g + 0.0721750 * l.b;
  const double z = (0.0193339 * l.r + 0.1191920 * l.g + 0.9503041 * l.b) / 1.08883;
  constexpr double kEpsilon = 216.0 / 24389, kKappa = 24389.0 / 27;
  // The two pieces meet at kEpsilon, where both give 6/29. At t = 0 the line gives 16/116, which
  // makes L exactly 0 for black.
  auto f = [&](double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116; };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Ciede2000(const Lab& x, const Lab& y) {
  const double meanC = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2;
  // Stretches the a axis of near-neutral colours: g is 0.5 at chroma 0 and falls towards 0 as
  // chroma grows. Both colours share the g of their mean chroma, which keeps the result symmetric.
  const double g = 0.5 * (1 - Pow7Share(meanC));
  const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
  const double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
  const double h1 = Hue(a1, x.b), h2 = Hue(a2, y.b);

  const double dL = y.L - x.L;
  const double dC = c2 - c1;
  double dh = 0;
  // A neutral colour has no hue, so dh stays 0 for it. Otherwise the difference goes the short way
  // round: from 350 to 10 is -340, which becomes 20.
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));

  const double meanL = (x.L + y.L) / 2;
  const double meanCp = (c1 + c2) / 2;
  // With one neutral colour, whose Hue is 0, the sum is simply the other's hue. Otherwise the mean
  // lies on the shorter arc: 300 and 20 give (320 + 360) / 2 = 340, not 160.
  double meanH = h1 + h2;
  if (c1 * c2 != 0) {
    if (std::abs(h1 - h2) <= 180) meanH = (h1 + h2) / 2;
    else if (h1 + h2 < 360) meanH = (h1 + h2 + 360) / 2;
    else meanH = (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                   0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
  // Peaks at 30 for a mean hue of 275, among the blues, and dies away quickly on both sides, so rT
  // ties chroma and hue differences together almost only there.
  const double rotation = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
  const double rC = 2 * Pow7Share(meanCp);
  const double l50 = (meanL - 50) * (meanL - 50);
  const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sC = 1 + 0.045 * meanCp;
  const double sH = 1 + 0.015 * meanCp * t;
  const double rT = -std::sin(Radians(2 * rotation)) * rC;
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double RelativeLuminance(engine::Rgba srgb) {
  const Linear l = LinearOf(srgb);
  return 0.2126 * l.r + 0.7152 * l.g + 0.0722 * l.b;
}

double ContrastRatio(engine::Rgba x, engine::Rgba y) {
  const double lx = RelativeLuminance(x) + 0.05, ly = RelativeLuminance(y) + 0.05;
  return std::max(lx, ly) / std::min(lx, ly);
}

const char* NameOf(Deficiency deficiency) {
  switch (deficiency) {
    case Deficiency::Protanopia: return "protanopia";
    case Deficiency::Deuteranopia: return "deuteranopia";
    case Deficiency::Tritanopia: return "tritanopia";
  }
  return "?";
}

engine::Rgba Simulate(engine::Rgba srgb, Deficiency deficiency) {
  // Severity 1.0 rows of the published tables.
  static constexpr double kProtanopia[3][3] = {
      {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
  static constexpr double kDeuteranopia[3][3] = {
      {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
  static constexpr double kTritanopia[3][3] = {
      {1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};
  const auto& m = deficiency == Deficiency::Protanopia     ? kProtanopia
                  : deficiency == Deficiency::Deuteranopia ? kDeuteranopia
                                                           : kTritanopia;
  const Linear l = LinearOf(srgb);
  auto row = [&](int i) {
    const double v = m[i][0] * l.r + m[i][1] * l.g + m[i][2] * l.b;
    // The matrices can leave the gamut: pure red under protanopia gives a blue of -0.003882, which
    // is cut to 0 before the gamma curve.
    return static_cast<float>(ToGamma(std::clamp(v, 0.0, 1.0)));
  };
  return {row(0), row(1), row(2), srgb.a};
}

}  // namespace numbricks::testing
