// Picking a figure up, carrying it and letting go, through real pointer
// events on the game's slots.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/input/modal_input.h"

#include "tests/games/blocks/blocks_fixture.h"

namespace numbricks::testing {
namespace {

constexpr int kSingle = 0, kHook = 6;

engine::Vec2 WorldOf(const NumberedBrick& brick) { return engine::layout::WorldPosition(brick.gameObject()); }

TEST_F(BlocksGameTest, AFigureTurnedHalfWayIsLiftedByItsLowestBrickAfterTheTurnAndTakesFullSize) {
  // The hook "#.. / ###" turned by 180 degrees stands as "### / ..#": its
  // lowest brick is the one raised in the catalogue's shape.
  BlocksRecord seeded;
  seeded.figures = {kHook, kSingle, kSingle};
  seeded.rotations = {180, 0, 0};
  scene.Seed(seeded);
  ASSERT_NO_FATAL_FAILURE(scene.Start());
  scene.Run(0.25f);  // the dealt figure has grown in
  FigureController& slot = scene.Slot(0);
  ASSERT_EQ(slot.bricks.size(), 4u);
  EXPECT_LT(slot.CachedScale().x, 1.0f) << "a slot rests smaller than it is held";

  const engine::Vec2 press = scene.SlotCentre(0) + engine::Vec2{30, -20};
  scene.driver.Down(press);
  scene.Run(0.15f);
  EXPECT_TRUE(slot.IsHeld());
  EXPECT_EQ(slot.rectTransform().localScale, (engine::Vec2{1, 1}));

  float lowest = std::numeric_limits<float>::max();
  float left = lowest, right = -lowest;
  for (const auto& brick : slot.bricks) {
    lowest = std::min(lowest, WorldOf(*brick).y);
    left = std::min(left, WorldOf(*brick).x);
    right = std::max(right, WorldOf(*brick).x);
  }
  EXPECT_NEAR(lowest, press.y + slot.verticalOffset, 0.01f);
  EXPECT_NEAR((left + right) / 2, press.x, 0.01f) << "the pointer's x carries straight over";
  // The brick lowest in the catalogue's shape (made first) now floats a cell higher.
  const engine::Vec2 tile = engine::layout::WorldBounds(*scene.game().fieldTransform->Find("Cell")).Size();
  EXPECT_NEAR(WorldOf(*slot.bricks.front()).y, lowest + scene.game().fieldTransform->rect.sizeDelta.y / 10, 0.01f);
  // Held, a brick has the size of a board brick.
  for (const auto& brick : slot.bricks) {
    const engine::Vec2 size = engine::layout::WorldBounds(brick->gameObject()).Size();
    EXPECT_NEAR(size.x, tile.x, 0.01f);
    EXPECT_NEAR(size.y, tile.y, 0.01f);
  }

  // From then on it sticks to the pointer.
  const engine::Vec2 moved = press + engine::Vec2{-200, 300};
  scene.driver.Move(moved);
  EXPECT_EQ(slot.rectTransform().anchoredPosition, slot.ScreenPointToAnchoredPosition(moved));
  scene.driver.Up(moved);
  scene.Run(0.12f);
  EXPECT_FALSE(slot.IsHeld());
  EXPECT_EQ(slot.rectTransform().anchoredPosition, slot.CachedPosition());
}

TEST(BlocksDragging, AReleaseWithinTheGlideOfThePickUpStillEndsAtRest) {
  struct Case {
    const char* name;
    bool dragged;
  };
  for (const Case& c : {Case{"a tap", false}, Case{"a quick flick", true}}) {
    SCOPED_TRACE(c.name);
    engine::MemoryPreferences prefs;
    BlocksScene scene(prefs);
    ASSERT_NO_FATAL_FAILURE(scene.Start());
    FigureController& slot = scene.Slot(1);
    int released = 0;
    slot.PointerUp.Subscribe([&](FigureController&) { ++released; });
    const engine::Vec2 press = scene.SlotCentre(1);
    // Away from the board, so nothing lands wherever the glide has got to.
    const engine::Vec2 release = c.dragged ? press + engine::Vec2{400, -150} : press;

    scene.driver.Down(press);
    if (c.dragged) scene.driver.Move(release);
    scene.driver.Step(0.03f);
    // Still on the way up: neither at rest nor at full size.
    EXPECT_NE(slot.rectTransform().anchoredPosition, slot.CachedPosition());
    EXPECT_LT(slot.rectTransform().localScale.x, 1.0f);
    scene.driver.Up(release);
    // A tap puts the figure back without a placement.
    EXPECT_EQ(released, c.dragged ? 1 : 0) << "the release is reported however early it comes";
    scene.Run(0.1f);
    EXPECT_EQ(slot.rectTransform().anchoredPosition, slot.CachedPosition());
    EXPECT_EQ(slot.rectTransform().localScale, slot.CachedScale());
    EXPECT_FALSE(slot.bricks.empty()) << "nothing landed";
  }
}

TEST_F(BlocksGameTest, TheGlidesRunOnScaledTimeAndStandStillWhilePaused) {
  ASSERT_NO_FATAL_FAILURE(scene.Start());
  FigureController& slot = scene.Slot(0);
  const engine::Vec2 press = scene.SlotCentre(0);
  scene.driver.Down(press);
  scene.runtime.GetTime().SetTimeScale(0);
  const engine::Vec2 frozen = slot.rectTransform().anchoredPosition;
  scene.Run(0.5f);
  EXPECT_EQ(slot.rectTransform().anchoredPosition, frozen);
  scene.runtime.GetTime().SetTimeScale(1);
  scene.Run(0.1f);
  EXPECT_NE(frozen, slot.CachedPosition());
  EXPECT_EQ(slot.rectTransform().anchoredPosition, slot.ScreenPointToAnchoredPosition(press));
}

TEST_F(BlocksGameTest, AnEmptySlotLiftsNothingAndReportsNoRelease) {
  BlocksRecord seeded;
  seeded.figures = {kSingle, -1, kSingle};
  scene.Seed(seeded);
  ASSERT_NO_FATAL_FAILURE(scene.Start());
  FigureController& empty = scene.Slot(1);
  ASSERT_TRUE(empty.bricks.empty());
  int released = 0;
  empty.PointerUp.Subscribe([&](FigureController&) { ++released; });
  scene.driver.Down(scene.SlotCentre(1));
  scene.driver.Move(scene.SlotCentre(1) + engine::Vec2{0, 400});
  EXPECT_FALSE(empty.IsHeld());
  EXPECT_EQ(empty.rectTransform().anchoredPosition, empty.CachedPosition());
  scene.driver.Up(scene.SlotCentre(1) + engine::Vec2{0, 400});
  EXPECT_EQ(released, 0);

  // A slot emptied by a landing behaves the same.
  ASSERT_NO_FATAL_FAILURE(scene.Drop(0, {3, 3}));
  FigureController& landed = scene.Slot(0);
  ASSERT_TRUE(landed.bricks.empty());
  EXPECT_EQ(landed.rectTransform().anchoredPosition, landed.CachedPosition()) << "back at rest at once";
  EXPECT_EQ(landed.rectTransform().localScale, landed.CachedScale());
  landed.PointerUp.Subscribe([&](FigureController&) { ++released; });
  scene.driver.Click(scene.SlotCentre(0));
  EXPECT_EQ(released, 0);
}

TEST_F(BlocksGameTest, APressLetGoWithoutADragPutsTheFigureBackInItsSlot) {
  // A tap on each slot, and a press held a while and let go where it was made.
  struct Case {
    const char* what;
    int slot;
    float held;  // seconds between press and release
  };
  const Case cases[] = {{"a tap on the first slot", 0, 0}, {"a tap on the last slot", 2, 0},
                        {"a long press", 1, 0.5f}};
  ASSERT_NO_FATAL_FAILURE(scene.Start());
  const BlocksBoard before = scene.Board();
  const std::string saved = scene.Stored().value_or("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FigureController& slot = scene.Slot(c.slot);
    const std::size_t bricks = slot.bricks.size();
    ASSERT_GT(bricks, 0u);
    int released = 0;
    engine::ScopedConnection counted = slot.PointerUp.Subscribe([&](FigureController&) { ++released; });
    scene.driver.Down(scene.SlotCentre(c.slot));
    scene.Run(c.held);
    scene.driver.Up(scene.SlotCentre(c.slot));
    scene.Run(0.15f);
    EXPECT_EQ(released, 0) << "no placement";
    EXPECT_EQ(slot.bricks.size(), bricks) << "the figure is still in its slot";
    EXPECT_FALSE(slot.IsHeld());
    EXPECT_EQ(slot.rectTransform().anchoredPosition, slot.CachedPosition());
    EXPECT_EQ(slot.rectTransform().localScale, slot.CachedScale());
    EXPECT_EQ(scene.Board().cells, before.cells) << "nothing landed on the board";
  }
  EXPECT_EQ(scene.Stored().value_or(""), saved) << "nothing was played, nothing saved";

  // Carried away and back onto the slot is a drag: its release counts.
  int released = 0;
  engine::ScopedConnection counted = scene.Slot(0).PointerUp.Subscribe([&](FigureController&) { ++released; });
  scene.driver.Down(scene.SlotCentre(0));
  scene.driver.Move(scene.SlotCentre(0) + engine::Vec2{0, 300});
  scene.driver.Move(scene.SlotCentre(0));
  scene.driver.Up(scene.SlotCentre(0));
  EXPECT_EQ(released, 1);
}

TEST_F(BlocksGameTest, ADragDuringThePickUpReachesThePointerWhenTheGlideEnds) {
  ASSERT_NO_FATAL_FAILURE(scene.Start());
  FigureController& slot = scene.Slot(2);
  const engine::Vec2 press = scene.SlotCentre(2);
  const engine::Vec2 pointer = press + engine::Vec2{-300, 500};
  scene.driver.Down(press);                               // 1/60 s into the glide
  scene.driver.Move(press + engine::Vec2{-100, 200});     // 2/60 s
  scene.driver.Move(pointer);                             // 3/60 s
  const engine::Vec2 onTheWay = slot.rectTransform().anchoredPosition;
  EXPECT_NE(onTheWay, slot.ScreenPointToAnchoredPosition(pointer)) << "no jump to the pointer";
  EXPECT_NE(onTheWay, slot.CachedPosition());
  scene.driver.Step(0.1f - 3.0f / 60.0f - 0.001f);
  EXPECT_NE(slot.rectTransform().anchoredPosition, slot.ScreenPointToAnchoredPosition(pointer));
  scene.driver.Step(0.002f);
  EXPECT_EQ(slot.rectTransform().anchoredPosition, slot.ScreenPointToAnchoredPosition(pointer))
      << "there 0.1 s after the press";
  EXPECT_EQ(slot.rectTransform().localScale, (engine::Vec2{1, 1}));
}

TEST_F(BlocksGameTest, AHoldThatAnOverlayCutsOffLandsNothingAndGoesBack) {
  ASSERT_NO_FATAL_FAILURE(scene.Start());
  FigureController& slot = scene.Slot(0);
  int released = 0;
  slot.PointerUp.Subscribe([&](FigureController&) { ++released; });
  const BlocksBoard before = scene.Board();
  std::optional<Coords> free;
  for (int x = 0; x < BlocksBoard::kW && !free; ++x)
    for (int y = 0; y < BlocksBoard::kH && !free; ++y)
      if (scene.game().IsCanPlaceFigure(x, y, slot)) free = Coords{x, y};
  ASSERT_TRUE(free.has_value());
  ASSERT_NO_FATAL_FAILURE(scene.Hold(0, *free));
  ASSERT_FALSE(scene.game().landingPreview->Landing().empty());

  // An ad, say, comes up over the screen while the figure is held over a free place.
  scene.runtime.ActiveScene().CreateObject("Overlay").AddComponent<engine::ModalInput>();
  scene.driver.Step();
  EXPECT_FALSE(slot.IsHeld());
  EXPECT_EQ(released, 0);
  EXPECT_TRUE(scene.game().landingPreview->Landing().empty());
  scene.Run(0.12f);
  EXPECT_EQ(slot.rectTransform().anchoredPosition, slot.CachedPosition());
  EXPECT_FALSE(slot.bricks.empty());
  EXPECT_EQ(scene.Board().cells, before.cells);
}

}  // namespace
}  // namespace numbricks::testing
