// Display rectangles: anchors, pivot, nesting, scale and rotation.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace {

using engine::Vec2;
namespace layout = engine::layout;

// Checks how anchors, size, pivot, scale and rotation become positions on a canvas of 1080 by
// 1920, with y pointing up. Each test builds a small tree, sets the rect fields directly and reads
// the result through the layout functions; no frame has to run in between. Points are compared
// with a small tolerance because they come out of float arithmetic.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

class RectTransformTest : public ::testing::Test {
 protected:
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::Scene& scene = runtime.ActiveScene();
};

TEST_F(RectTransformTest, ATopLevelStretchedObjectCoversTheCanvas) {
  auto& root = scene.CreateObject("Root");
  root.rect.Stretch();
  const auto bounds = layout::WorldBounds(root);
  EXPECT_FLOAT_EQ(bounds.width, 1080);
  EXPECT_FLOAT_EQ(bounds.height, 1920);
  ExpectNear(bounds.Min(), {0, 0});
}

TEST_F(RectTransformTest, ChildrenAnchoredBottomLeftSitAtTheirAnchoredPosition) {
  auto& root = scene.CreateObject("Root");
  root.rect.Stretch();
  auto& board = scene.CreateObject("Board", &root);
  board.rect.sizeDelta = {900, 900};
  // The centre is therefore (540, 960 + 100), and half of 900 off each way gives the corner used
  // below.
  board.rect.anchoredPosition = {0, 100};  // centred, 100 up
  auto& cell = scene.CreateObject("Cell", &board);
  cell.rect.SetAnchors({0, 0});
  cell.rect.sizeDelta = {100, 100};
  cell.rect.anchoredPosition = {250, 350};
  // The board's bottom-left corner is at (90, 610) on the canvas.
  ExpectNear(layout::WorldPosition(cell), {90 + 250, 610 + 350});
  // Local points count from the board's pivot, its centre, hence the 450 taken off.
  ExpectNear(layout::WorldToLocal(board, {90 + 250, 610 + 350}), Vec2{250 - 450, 350 - 450});
  const auto corners = layout::WorldCorners(cell);
  ExpectNear(corners[0], {290, 910});
  ExpectNear(corners[2], {390, 1010});
}

TEST_F(RectTransformTest, PivotAndSizeDeltaFollowTheAnchors) {
  auto& root = scene.CreateObject("Root");
  root.rect.sizeDelta = {400, 200};
  root.rect.pivot = {0, 0};
  root.rect.SetAnchors({0, 0});
  auto& bar = scene.CreateObject("Bar", &root);
  bar.rect.anchorMin = {0, 1};
  bar.rect.anchorMax = {1, 1};
  bar.rect.pivot = {0.5f, 1};
  // Along x the anchors span the parent's 400, so -20 leaves 380, starting at 10. Along y they
  // coincide, so 50 is the height itself, hanging down from 200 to 150.
  bar.rect.sizeDelta = {-20, 50};
  const auto bounds = layout::WorldBounds(bar);
  EXPECT_FLOAT_EQ(bounds.width, 380);
  EXPECT_FLOAT_EQ(bounds.height, 50);
  ExpectNear(bounds.Min(), {10, 150});
}

TEST_F(RectTransformTest, ScaleAndRotationApplyAroundThePivotAndInvert) {
  auto& root = scene.CreateObject("Root");
  root.rect.sizeDelta = {100, 50};
  root.rect.anchoredPosition = {0, 0};
  root.rect.localScale = {2, 2};
  root.rect.rotation = 90;
  // Corner 0 is (-50, -25) from the pivot, (-100, -50) once scaled, and (50, -100) after the turn.
  const auto corners = layout::WorldCorners(root);
  // Centre of the canvas is the pivot; after 90 degrees the 200x100 box stands upright.
  ExpectNear(corners[0], {540 + 50, 960 - 100});
  const Vec2 p{555, 1000};
  ExpectNear(layout::LocalToWorld(root).Apply(layout::WorldToLocal(root, p)), p);
  const Vec2 before = layout::WorldPosition(root);
  // The offset is in canvas units: neither the scale of 2 nor the rotation may alter it.
  layout::SetWorldPosition(root, before + Vec2{10, -20});
  ExpectNear(layout::WorldPosition(root), before + Vec2{10, -20});
}

}  // namespace
