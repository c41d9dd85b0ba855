#pragma once
// Colour measures for checking the shipped palettes: CIE L*a*b* (D65 white)
// from sRGB, the CIEDE2000 colour difference, the contrast ratio of
// accessibility guidelines, and simulated colour-vision deficiencies.

#include "engine/core/math.h"

namespace numbricks::testing {

struct Lab {
  double L = 0;
  double a = 0;
  double b = 0;
};

Lab ToLab(engine::Rgba srgb);

// CIEDE2000 (kL = kC = kH = 1). About 1 is a just-noticeable difference; 10
// and more reads as another colour at a glance.
double Ciede2000(const Lab& x, const Lab& y);
inline double Ciede2000(engine::Rgba x, engine::Rgba y) { return Ciede2000(ToLab(x), ToLab(y)); }

// Relative luminance, 0 (black) to 1 (white).
double RelativeLuminance(engine::Rgba srgb);
// (lighter + 0.05) / (darker + 0.05): 1 to 21.
double ContrastRatio(engine::Rgba x, engine::Rgba y);

// Dichromacies: the full loss of the long-, middle- or short-wavelength cones.
enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };
inline constexpr Deficiency kDeficiencies[] = {Deficiency::Protanopia, Deficiency::Deuteranopia,
                                               Deficiency::Tritanopia};
const char* NameOf(Deficiency deficiency);

// How a colour looks with the deficiency, by the physiologically based model
// of Machado, Oliveira and Fernandes (2009) at severity 1.0: a 3×3 matrix
// applied to linear RGB, the result clipped to the sRGB gamut.
engine::Rgba Simulate(engine::Rgba srgb, Deficiency deficiency);

}  // namespace numbricks::testing
