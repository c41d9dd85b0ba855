#include "games/blocks/block_figures.h"

namespace numbricks {

const std::array<FigureShape, BlockFigures::kCount>& BlockFigures::Figures() {
  static constexpr std::array<FigureShape, kCount> kFigures{{
      {1, 1, {{{1}}}},                         // 0  single brick
      {1, 2, {{{1, 1}}}},                      // 1  straight two
      {1, 3, {{{1, 1, 1}}}},                   // 2  straight three
      {1, 4, {{{1, 1, 1, 1}}}},                // 3  straight four
      {2, 2, {{{1, 0}, {1, 1}}}},              // 4  corner of three, the corner at the lower left
      {2, 2, {{{1, 1}, {1, 1}}}},              // 5  square
      {2, 3, {{{1, 0, 0}, {1, 1, 1}}}},        // 6  hook, raised end at the left
      {2, 3, {{{0, 0, 1}, {1, 1, 1}}}},        // 7  hook, raised end at the right
      {2, 3, {{{0, 1, 1}, {1, 1, 0}}}},        // 8  step rising to the right
      {2, 3, {{{1, 1, 0}, {0, 1, 1}}}},        // 9  step falling to the right
      {2, 3, {{{0, 1, 0}, {1, 1, 1}}}},        // 10 tee, stem upward
  }};
  return kFigures;
}

}  // namespace numbricks
