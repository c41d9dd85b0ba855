/*
 * Checks the colour measures against outside reference numbers where these exist: difference
 * pairs, Lab values and contrast ratios. The simulation is checked by its properties instead:
 * greys stay put, and a red and a green merge or stay apart depending on the deficiency. That last
 * test measures with Ciede2000 and RelativeLuminance, so when several tests fail, look at the
 * earlier ones first.
 */
#include "support/color_science.h"

#include <gtest/gtest.h>

namespace numbricks::testing {
namespace {

using engine::Rgba;

// The test data of Sharma, Wu and Dalal (2005), "The CIEDE2000 color-difference
// formula: implementation notes, supplementary test data, and mathematical
// observations": every pair with its published difference, four decimals.
struct SharmaPair {
  Lab x, y;
  double expected;
};
// The first six pairs are strong blues, where the rotation term counts. Several later pairs
// straddle a hue difference of 180 degrees: as b goes from 0.0010 to 0.0011 against (2.49,
// -0.0010), the mean hue jumps from about 270 to about 90 and the difference from 7.1792 to
// 7.2195. A slip in the choice of arc shows up there first.
constexpr SharmaPair kSharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(ColorScience, Ciede2000MatchesThePublishedTestPairsBothWays) {
  int row = 0;
  for (const SharmaPair& p : kSharmaPairs) {
    // Counts from 1, so the trace of a failure names the position of the pair in the table.
    SCOPED_TRACE(++row);
    // Half a unit of the fourth decimal: a result passes when it rounds to the published value.
    EXPECT_NEAR(Ciede2000(p.x, p.y), p.expected, 5e-5);
    EXPECT_NEAR(Ciede2000(p.y, p.x), p.expected, 5e-5) << "the difference is symmetric";
  }
}

// White checks that the division by the white point brings a and b to 0, black takes the linear
// piece of the Lab curve, and the three primaries each exercise one column of the matrix.
TEST(ColorScience, LabOfKnownSrgbColours) {
  struct Case {
    std::uint32_t srgb;
    Lab expected;
  };
  // Reference values of the D65 sRGB conversion.
  const Case cases[] = {
      {0xFFFFFF, {100, 0, 0}},
      {0x000000, {0, 0, 0}},
      {0x808080, {53.585, 0, 0}},
      {0xFF0000, {53.241, 80.092, 67.203}},
      {0x00FF00, {87.735, -86.183, 83.179}},
      {0x0000FF, {32.297, 79.188, -107.860}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.srgb);
    const Lab lab = ToLab(Rgba::Hex(c.srgb));
    EXPECT_NEAR(lab.L, c.expected.L, 0.01);
    // ToLab multiplies small differences by 500 and 200 for a and b but by 116 for L, so rounding
    // in the constants shows more here and the tolerance is wider.
    EXPECT_NEAR(lab.a, c.expected.a, 0.02);
    EXPECT_NEAR(lab.b, c.expected.b, 0.02);
  }
}

TEST(ColorScience, ContrastRatioFollowsTheAccessibilityFormula) {
  // White has luminance 1 and black 0, so the ratio is 1.05 / 0.05 = 21. The swapped call must
  // give the same, since the lighter colour goes on top whatever the order of the arguments.
  EXPECT_NEAR(ContrastRatio(Rgba::Hex(0xFFFFFF), Rgba::Hex(0x000000)), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Rgba::Hex(0x000000), Rgba::Hex(0xFFFFFF)), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Rgba::Hex(0x336699), Rgba::Hex(0x336699)), 1.0, 1e-9);
  // The grey usually quoted as just failing 4.5:1 on white, and the one just passing.
  EXPECT_NEAR(ContrastRatio(Rgba::Hex(0x777777), Rgba::Hex(0xFFFFFF)), 4.48, 0.01);
  // One step of grey moves the ratio by about 0.06, so a tolerance of 0.01 keeps the two on their
  // own sides of 4.5.
  EXPECT_NEAR(ContrastRatio(Rgba::Hex(0x767676), Rgba::Hex(0xFFFFFF)), 4.54, 0.01);
}

TEST(ColorScience, SimulatedDeficienciesKeepGreysAndLoseTheirOwnConfusions) {
  for (Deficiency d : kDeficiencies) {
    SCOPED_TRACE(NameOf(d));
    // Each matrix row sums to 1 within rounding, so equal channels stay equal. The bound of 0.5
    // lies below a just-noticeable difference.
    for (std::uint32_t grey : {0x000000u, 0x404040u, 0x9A9A9Au, 0xFFFFFFu})
      EXPECT_LT(Ciede2000(Simulate(Rgba::Hex(grey), d), Rgba::Hex(grey)), 0.5) << "grey " << grey;
  }
  // A red and a green of one lightness: far apart for normal sight, nearly one
  // colour without the red or the green cones, still apart without the blue ones.
  const Rgba red = Rgba::Hex(0xB8582C), green = Rgba::Hex(0x6E7D2E);
  // Without this the small distances below would prove nothing, as the two colours might have been
  // close from the start.
  EXPECT_GT(Ciede2000(red, green), 20);
  EXPECT_LT(Ciede2000(Simulate(red, Deficiency::Protanopia), Simulate(green, Deficiency::Protanopia)), 8);
  EXPECT_LT(Ciede2000(Simulate(red, Deficiency::Deuteranopia), Simulate(green, Deficiency::Deuteranopia)), 8);
  EXPECT_GT(Ciede2000(Simulate(red, Deficiency::Tritanopia), Simulate(green, Deficiency::Tritanopia)), 15);
  // Pure red looks darker without the red cones, and far darker than without the green ones.
  const double protan = RelativeLuminance(Simulate(Rgba::Hex(0xFF0000), Deficiency::Protanopia));
  // Red keeps only the first matrix column: about 0.2126 * 0.367 + 0.7152 * 0.280 = 0.278 here,
  // against 0.114 for protanopia, where the negative blue is clipped to 0. Red itself has 0.2126,
  // so the limit below is about 0.128.
  const double deutan = RelativeLuminance(Simulate(Rgba::Hex(0xFF0000), Deficiency::Deuteranopia));
  EXPECT_LT(protan, RelativeLuminance(Rgba::Hex(0xFF0000)) * 0.6);
  EXPECT_GT(deutan, 2 * protan);
}

}  // namespace
}  // namespace numbricks::testing
