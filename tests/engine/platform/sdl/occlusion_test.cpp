// Ops a later opaque fill hides are skipped, and a fill it covers in good
// part is drawn around it: the frame must come out the same.

#include "engine/platform/sdl/occlusion.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::sdl {
namespace {

// Alpha alone decides the kind of fill: 255 gives an opaque op with blending off, anything lower a
// see-through one. Target and bounds start equal, so a test that wants a clipped op has to set the
// clip and shrink the bounds itself.
DrawOp Fill(SDL_Rect r, Uint8 alpha = 255) {
  DrawOp op;
  op.kind = DrawOp::Kind::Fill;
  op.target = op.bounds = r;
  op.color = {10, 20, 30, alpha};
  op.blend = alpha != 255;
  return op;
}

DrawOp Copy(SDL_Rect r) {
  DrawOp op = Fill(r);
  op.kind = DrawOp::Kind::Copy;
  op.blend = false;
  return op;
}

// Widening one side before multiplying keeps the whole product in long arithmetic.
long Area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

TEST(Occlusion, SkipsOnlyWhatAnOpaqueFillDrawnAfterItCoversWhole) {
  const SDL_Rect card{100, 100, 200, 200};
  struct Case {
    const char* what;
    std::vector<DrawOp> ops;
    std::vector<bool> hidden;
  };
  // The target reaches to 400 but the clip leaves just 0 to 120. The picture at 150 lies inside
  // the target and outside the clip, so it must stay; the one at 10 to 30 lies inside both and may
  // go.
  DrawOp clippedCard = Fill({0, 0, 400, 400});
  clippedCard.clipped = true;
  clippedCard.clip = {0, 0, 120, 120};
  clippedCard.bounds = {0, 0, 120, 120};
  const Case cases[] = {
      {"a picture under a card", {Copy({150, 150, 20, 20}), Fill(card)}, {true, false}},
      {"a picture on the card's edge", {Copy({290, 150, 20, 20}), Fill(card)}, {false, false}},
      {"a picture over the card", {Fill(card), Copy({150, 150, 20, 20})}, {false, false}},
      {"a picture under a see-through card", {Copy({150, 150, 20, 20}), Fill(card, 200)}, {false, false}},
      {"a picture under a card cut down by its clip", {Copy({150, 150, 20, 20}), clippedCard}, {false, false}},
      {"a picture inside what the clip leaves", {Copy({10, 10, 20, 20}), clippedCard}, {true, false}},
      {"a picture under two cards, each hiding half",
       {Copy({150, 150, 100, 20}), Fill({100, 100, 100, 200}), Fill({200, 100, 100, 200})},
       {false, false, false}},
      {"a card under a bigger card", {Fill(card), Fill({50, 50, 300, 300})}, {true, false}},
  };
  // A full board's brick faces drawn after the card do not crowd it out.
  Case crowded{"a picture under a card with many small fills after it", {Copy({150, 150, 20, 20}), Fill(card)},
               {true, false}};
  // The fills start at x 400 and the last ends at 400 + 12 * 19 + 10 = 638, in rows 10 to 20. They
  // touch neither the card, which ends at 300, nor each other, so each of them must stay visible.
  for (int i = 0; i < 20; ++i) {
    crowded.ops.push_back(Fill({400 + 12 * i, 10, 10, 10}));
    crowded.hidden.push_back(false);
  }
  for (const Case& c : cases) EXPECT_EQ(FindOcclusion(c.ops).hidden, c.hidden) << c.what;
  EXPECT_EQ(FindOcclusion(crowded.ops).hidden, crowded.hidden) << crowded.what;
}

TEST(Occlusion, AFillMostlyCoveredIsDrawnOnlyAroundWhatCoversIt) {
  const SDL_Rect screen{0, 0, 540, 960};
  struct Case {
    const char* what;
    SDL_Rect cover;
    bool split;
  };
  const Case cases[] = {
      {"a card in the middle", {60, 270, 420, 370}, true},
      {"a band across the top", {0, 0, 540, 400}, true},
      {"a card hanging over the left edge", {-40, 300, 400, 400}, true},
      {"a small button", {200, 800, 140, 60}, false},
  };
  for (const Case& c : cases) {
    const std::vector<DrawOp> ops = {Fill(screen, 217), Fill(c.cover)};
    const Occlusion occlusion = FindOcclusion(ops);
    ASSERT_FALSE(occlusion.hidden[0]) << c.what;
    // An empty list stands for a fill that is not split. The button covers 8400 of 518400 pixels,
    // under two percent, while the middle card covers 155400, about thirty.
    if (!c.split) {
      EXPECT_TRUE(occlusion.showing[0].empty()) << c.what;
      continue;
    }
    ASSERT_FALSE(occlusion.showing[0].empty()) << c.what;
    // The parts tile the fill minus the cover: inside the fill, outside the
    // cover, apart from each other, and as large together as what shows.
    SDL_Rect covered;
    // The cover is cut to the screen before its area is used: the card starting at -40 hides 360
    // columns rather than 400, so 144000 pixels are subtracted instead of 160000.
    SDL_IntersectRect(&screen, &c.cover, &covered);
    long total = 0;
    const auto& parts = occlusion.showing[0];
    for (std::size_t i = 0; i < parts.size(); ++i) {
      SDL_Rect inside, overlap;
      EXPECT_TRUE(SDL_IntersectRect(&parts[i], &screen, &inside) && SDL_RectEquals(&inside, &parts[i])) << c.what;
      EXPECT_FALSE(SDL_IntersectRect(&parts[i], &covered, &overlap)) << c.what;
      for (std::size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(SDL_HasIntersection(&parts[i], &parts[j])) << c.what;
      total += Area(parts[i]);
    }
    EXPECT_EQ(total, Area(screen) - Area(covered)) << c.what;
  }
}

}  // namespace
}  // namespace engine::sdl
