// The block-placement game played with keys on the main screen, where the
// shell's own keys (Escape, P) compete for the same presses: 1-3 take a
// figure, the arrows carry it, Return or Space land it, Escape puts it back.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/key_help.h"
#include "content/main_scene.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/game_controllers.h"
#include "engine/ui/button.h"
#include "games/blocks/figure_keys.h"
#include "games/blocks/landing_preview.h"
#include "shell/game_selector.h"
#include "support/returning_player.h"
#include "tests/games/blocks/blocks_fixture.h"

namespace numbricks::testing {
namespace {

using engine::Key;

// Indices into BlockFigures::Figures(), the same numbers a saved record holds: 2 is "###" and 5 is
// the two-by-two square.
constexpr int kStraightThree = 2, kSquare = 5;
constexpr const char* kLandingClip = "BlocksLanding";
constexpr const char* kRefusedClip = "BlocksRefused";

// A straight three, a square and an empty slot, on a board with one brick at
// (5, 5). Held from the middle, the three starts on (3, 4), where it fits;
// the square starts on (4, 4), where it covers that brick.
BlocksRecord Seeded() {
  BlocksRecord record;
  record.board.Set({5, 5});
  record.figures = {kStraightThree, kSquare, GameStateBlocks::kEmptySlot};
  record.rotations = {0, 0, 0};
  // Starting above zero shows that the score is restored and then added to: landing the three
  // makes it 13. No drop in these cases gets near the top score of 50.
  record.score = 10;
  record.topScore = 50;
  return record;
}

// The game shown by the carousel of the main screen, as a returning player
// finds it.
class BlocksOnMainScreen : public testing_support::MemoryStore, public testing_support::SceneRunner {
 public:
  static constexpr float kFrame = 0.01f;

  // The store is the base listed before SceneRunner, so it is built before the runner takes it and
  // outlives it.
  explicit BlocksOnMainScreen(const BlocksRecord& record) : SceneRunner(prefs, kFrame) {
    // The preferences are written before the scene loads, because the game restores its record
    // when it starts.
    prefs.SetString(kBlocks, record.Text());
    testing_support::MarkHowTosSeen(prefs);
    runtime.LoadScene(content::kMainScene);
    driver.Step(kFrame);
    selector = Carousel();
    ShowInCarousel(kBlocks);
    Run(0.3f);
  }

  // Null when the carousel shows another game, which the cases use to tell that this one has been
  // left. keys(), Slot() and Board() dereference the result unchecked, so a test asserts it once
  // before using them.
  GameControllerBlocks* game() { return selector ? dynamic_cast<GameControllerBlocks*>(selector->CurrentGame()) : nullptr; }
  FigureKeys& keys() { return *game()->gameObject().GetComponent<FigureKeys>(); }
  FigureController& Slot(int i) { return *game()->figureControllers[static_cast<std::size_t>(i)].Get(); }
  GameStateBlocks& record() { return *UserProgress::Current(runtime).GetGameState<GameStateBlocks>(kBlocks); }
  bool Paused() {
    return runtime.ActiveScene().FindActive("Pause")->GetComponent<engine::ui::Toggle>()->IsOn();
  }

  using SceneRunner::Press;
  // An overload declared here would hide the single-key Press of the base, hence the using
  // declaration above. The keys go one after another, each a complete press, so a later key meets
  // the state the earlier ones left.
  void Press(const std::vector<Key>& keys) {
    for (Key key : keys) Press(key);
  }

  // The world position of the board's tile at cell.
  engine::Vec2 TileAt(Coords cell) {
    std::vector<engine::GameObject*> tiles;  // x outer, y inner, as the game makes them
    for (engine::GameObject* child : game()->fieldTransform->Children())
      if (child->Name() == "Cell") tiles.push_back(child);
    // Tiles run column by column, ten to a column: cell (3, 4) is tile 3 * 10 + 4 = 34. at()
    // throws if fewer tiles were found than the index needs.
    return engine::layout::WorldPosition(*tiles.at(static_cast<std::size_t>(cell.x * BlocksBoard::kH + cell.y)));
  }
  BlocksBoard Board() { return BoardOf(*game()); }

  GameSelector* selector = nullptr;
};

std::vector<Key> Times(Key key, int n) { return std::vector<Key>(static_cast<std::size_t>(n), key); }

// Takes the first list by value and appends to that copy, so calls can be nested: the lower left
// corner case is Digit1, nine Lefts and nine Downs, 19 keys in one list.
std::vector<Key> Then(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(BlocksKeys, EachSequenceLeavesTheFigureHeldWhereItShouldOrLandsItOrPutsItBack) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int held;                    // the slot the keys hold at the end, -1 for none
    // The lower left cell of the figure's bounding box, to which the footprint's cells are added.
    // It is compared only when held names a slot, so the other cases leave it at its default.
    Coords corner{};             // where its corner stands
    std::vector<Coords> landed{};  // bricks that came down, none when nothing did
    // How often the refusal sound plays. A case can have both a refusal and a landing, as when the
    // square is refused at (4, 4) and then lands one row lower.
    int refusals = 0;
    bool paused = false;
  };
  using K = Key;
  // The stops follow from the ten by ten board and the figure's size. The three is three wide and
  // one high, so its corner halts at x = 10 - 3 = 7 and at row 9. A switch keeps the corner unless
  // the new figure would stick out: the square is two high, so from (3, 9) it comes down to (3,
  // 8). Switched at (5, 4) it covers the brick at (5, 5), which makes that a second case of a held
  // figure that does not fit.
  const Case cases[] = {
      {"1 takes the three over the middle", {K::Digit1}, 0, {3, 4}},
      {"the arrows carry it a cell at a time", {K::Digit1, K::Right, K::Up, K::Up, K::Left}, 0, {3, 6}},
      {"it stops at the right edge", Then({K::Digit1}, Times(K::Right, 9)), 0, {7, 4}},
      {"and at the lower left corner", Then(Then({K::Digit1}, Times(K::Left, 9)), Times(K::Down, 9)), 0, {0, 0}},
      {"and at the top", Then({K::Digit1}, Times(K::Up, 12)), 0, {3, 9}},
      {"Return lands it", {K::Digit1, K::Return}, -1, {}, {{3, 4}, {4, 4}, {5, 4}}},
      {"Space lands it too", {K::Digit1, K::Left, K::Space}, -1, {}, {{2, 4}, {3, 4}, {4, 4}}},
      {"over a brick it is refused and stays held", {K::Digit2, K::Return}, 1, {4, 4}, {}, 1},
      {"moved off the brick it lands", {K::Digit2, K::Return, K::Down, K::Return}, -1, {}, {{4, 3}, {5, 3}, {4, 4}, {5, 4}}, 1},
      {"Escape puts it back and does not pause", {K::Digit1, K::Right, K::Escape}, -1},
      {"the next Escape pauses", {K::Digit1, K::Escape, K::Escape}, -1, {}, {}, 0, true},
      {"another digit switches figures in place", {K::Digit1, K::Right, K::Right, K::Digit2}, 1, {5, 4}},
      {"switched near the edge it stays on the board", Then(Then({K::Digit1}, Times(K::Up, 9)), {K::Digit2}), 1, {3, 8}},
      {"the held slot's digit changes nothing", {K::Digit1, K::Right, K::Digit1}, 0, {4, 4}},
      {"an empty slot's digit does nothing", {K::Digit3}, -1},
      {"nor while a figure is held", {K::Digit1, K::Digit3}, 0, {3, 4}},
      {"Return with nothing held takes the first figure that fits", {K::Return}, 0, {3, 4}},
      {"paused, the keys rest", {K::Digit1, K::P, K::Right, K::Down}, 0, {3, 4}, {}, 0, true},
      {"Escape closes the pause first, the figure stays up", {K::Digit1, K::P, K::Escape}, 0, {3, 4}},
      {"and the next Escape puts it back", {K::Digit1, K::P, K::Escape, K::Escape}, -1},
  };
  const BlocksRecord seeded = Seeded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new screen for each case, so no case sees a board, a pause or a save left by the one
    // before.
    BlocksOnMainScreen screen(seeded);
    ASSERT_NE(screen.game(), nullptr);
    screen.Press(c.keys);
    // Long enough for glides and shakes to end; the positions further down are compared exactly.
    screen.Run(0.3f);
    GameControllerBlocks& game = *screen.game();

    EXPECT_EQ(screen.keys().HeldSlot(), c.held);
    EXPECT_EQ(screen.Paused(), c.paused);
    EXPECT_EQ(screen.Plays(kRefusedClip), c.refusals);
    // What came down, and only then a save: one move, the drop's scoring and sound.
    BlocksBoard expected = seeded.board;
    for (Coords cell : c.landed) expected.Set(cell);
    EXPECT_EQ(screen.Board().cells, expected.cells);
    // One point for each brick landed: 13 after the three, 14 after the square. No case completes
    // a line, so the expected board is simply the old one plus the landed cells.
    EXPECT_EQ(screen.record().Score(), seeded.score + static_cast<int>(c.landed.size()));
    EXPECT_EQ(screen.Plays(kLandingClip), c.landed.empty() ? 0 : 1);
    if (c.landed.empty()) {
      // The whole text is compared, so even a save that left the board as it was but changed
      // another value would show.
      EXPECT_EQ(screen.prefs.GetString(kBlocks), seeded.Text()) << "nothing landed, nothing saved";
    } else {
      EXPECT_EQ(nlohmann::json::parse(screen.prefs.GetString(kBlocks))["field"], expected.cells);
    }

    for (int i = 0; i < 3; ++i) {
      FigureController& slot = screen.Slot(i);
      if (i == c.held) continue;
      EXPECT_FALSE(slot.IsHeld()) << "slot " << i;
      // Paused, every glide stands still where it was.
      if (c.paused) continue;
      EXPECT_EQ(slot.rectTransform().anchoredPosition, slot.CachedPosition()) << "slot " << i << " rests";
      EXPECT_EQ(slot.rectTransform().localScale, slot.CachedScale()) << "slot " << i;
    }
    const LandingPreview& preview = *game.landingPreview;
    if (c.held < 0) {
      EXPECT_TRUE(preview.Landing().empty()) << "no preview without a held figure";
      continue;
    }
    FigureController& slot = screen.Slot(c.held);
    // IsHeld() is also true for a figure the pointer carries; HeldByKeys() tells the two apart.
    EXPECT_TRUE(slot.HeldByKeys());
    EXPECT_EQ(screen.keys().Corner(), c.corner);
    // P comes right after the digit in these cases and stops the pick-up glide, so size and
    // position are not final yet.
    if (c.paused) continue;
    EXPECT_EQ(slot.rectTransform().localScale, (engine::Vec2{1, 1})) << "held at full size";
    // Every brick right over its cell, and the preview on those cells where it fits.
    const FigureFootprint& footprint = game.Footprint(c.held);
    // Brick i belongs to footprint cell i, so the loop needs both lists to be equally long. For
    // the three on (3, 4) the cells (0, 0), (1, 0), (2, 0) become (3, 4), (4, 4), (5, 4).
    ASSERT_EQ(footprint.cells.size(), slot.bricks.size());
    std::vector<engine::Vec2> cells;
    for (std::size_t i = 0; i < slot.bricks.size(); ++i) {
      const Coords cell{c.corner.x + footprint.cells[i].x, c.corner.y + footprint.cells[i].y};
      const engine::Vec2 at = engine::layout::WorldPosition(slot.bricks[i]->gameObject());
      EXPECT_NEAR(at.x, screen.TileAt(cell).x, 0.5f) << "brick " << i;
      EXPECT_NEAR(at.y, screen.TileAt(cell).y, 0.5f) << "brick " << i;
      // The preview is compared in the game's own cell positions, not in the world positions of
      // TileAt(), and as a whole list, so the order of the cells counts too.
      cells.push_back(game.CellPosition(cell));
    }
    const bool fits = game.IsCanPlaceFigure(c.corner.x, c.corner.y, slot);
    EXPECT_EQ(preview.Landing(), fits ? cells : std::vector<engine::Vec2>{});
    EXPECT_EQ(slot.IsSeeThrough(), !fits) << "where it cannot land, the board shows through";
  }
}

TEST(BlocksKeys, ReturnWithNothingHeldHoldsTheFirstFigureThatFitsWhereItFitsAndASecondReturnLandsIt) {
  // The middle is taken: the three cannot start on (3, 4). The nearest corners
  // where it fits are one row below and one above; the lower one comes first.
  BlocksRecord record = Seeded();
  record.board.Set({4, 4});
  BlocksOnMainScreen screen(record);
  ASSERT_NE(screen.game(), nullptr);
  screen.Press(Key::Return);
  screen.Run(0.2f);
  ASSERT_EQ(screen.keys().HeldSlot(), 0);
  // From here the three covers (3, 3), (4, 3) and (5, 3), all of them free.
  EXPECT_EQ(screen.keys().Corner(), (Coords{3, 3}));
  EXPECT_FALSE(screen.Slot(0).IsSeeThrough()) << "held where it can land";

  screen.Press(Key::Return);
  screen.Run(0.3f);
  EXPECT_EQ(screen.keys().HeldSlot(), -1);
  // Passing over the taken start on the first Return is not a refusal, so the sound stays silent
  // throughout.
  EXPECT_EQ(screen.Plays(kRefusedClip), 0);
  BlocksBoard expected = record.board;
  for (Coords cell : {Coords{3, 3}, Coords{4, 3}, Coords{5, 3}}) expected.Set(cell);
  EXPECT_EQ(screen.Board().cells, expected.cells);
}

TEST(BlocksKeys, ARefusedFigureShakesSidewaysAndSettlesWhereItWasHeld) {
  BlocksOnMainScreen screen(Seeded());
  ASSERT_NE(screen.game(), nullptr);
  screen.Press(Key::Digit2);  // the square, over the brick at (5, 5)
  // The pick-up glide has to be over before the position is noted, or the figure would settle
  // somewhere other than the noted place.
  screen.Run(0.2f);
  FigureController& slot = screen.Slot(1);
  const engine::Vec2 held = slot.rectTransform().anchoredPosition;
  screen.Press(Key::Return);
  screen.Run(0.02f);
  const engine::Vec2 shaken = slot.rectTransform().anchoredPosition;
  EXPECT_GT(std::abs(shaken.x - held.x), 2.0f) << "no visible shake";
  EXPECT_EQ(shaken.y, held.y);
  // With the time already run, this goes past the end of the shake, so the figure must be back
  // exactly, not nearly.
  screen.Run(FigureController::kShakeSeconds);
  EXPECT_EQ(slot.rectTransform().anchoredPosition, held);
  EXPECT_TRUE(slot.HeldByKeys());
  EXPECT_EQ(screen.Plays(kRefusedClip), 1);
}

TEST(BlocksKeys, ThePointerTakesOverAndTheKeysRestWhileItHoldsAFigure) {
  BlocksOnMainScreen screen(Seeded());
  ASSERT_NE(screen.game(), nullptr);
  GameControllerBlocks& game = *screen.game();

  // A press on another slot: the keys' figure makes room.
  screen.Press({Key::Digit1, Key::Right});
  // The second slot's figure still rests in its slot, so the slot's centre is where to press it.
  screen.driver.Down(engine::HeadlessDriver::Centre(screen.Slot(1).gameObject()));
  screen.Run(0.15f);
  EXPECT_EQ(screen.keys().HeldSlot(), -1);
  EXPECT_FALSE(screen.Slot(0).IsHeld());
  EXPECT_TRUE(screen.Slot(1).IsHeld());
  // Taking, moving and landing are each tried while the pointer holds the square; none may have an
  // effect.
  screen.Press({Key::Digit1, Key::Right, Key::Return});
  EXPECT_EQ(screen.keys().HeldSlot(), -1) << "the pointer holds a figure: the keys rest";
  EXPECT_FALSE(screen.Slot(0).IsHeld());
  // The pointer position that puts the figure's corner on the cell. The result is empty for a slot
  // without a figure, so it is read while the square is still held.
  const engine::Vec2 drop = *game.PointerForCell(1, {0, 0});
  screen.driver.Move(drop);
  screen.Run(0.15f);
  screen.driver.Up(drop);
  screen.Run(0.2f);
  // Dropped on (0, 0), the square covers (0, 0) to (1, 1); its far corner is enough to show that
  // it landed. Its four bricks take the score from 10 to 14.
  EXPECT_NE(game.BrickAt({1, 1}), nullptr) << "the pointer's drop lands as ever";
  EXPECT_EQ(screen.record().Score(), 14);

  // A press on the figure the keys hold: the pointer carries it on.
  screen.Press({Key::Digit1, Key::Up});
  ASSERT_TRUE(screen.Slot(0).HeldByKeys());
  // The keys have carried the figure over the board, away from its slot, so the press aims at its
  // middle brick instead of the slot's centre.
  screen.driver.Down(engine::layout::WorldPosition(screen.Slot(0).bricks[1]->gameObject()));
  screen.Run(0.05f);
  EXPECT_EQ(screen.keys().HeldSlot(), -1);
  EXPECT_TRUE(screen.Slot(0).IsHeld());
  EXPECT_FALSE(screen.Slot(0).HeldByKeys());
  const engine::Vec2 there = *game.PointerForCell(0, {6, 8});
  screen.driver.Move(there);
  screen.Run(0.15f);
  screen.driver.Up(there);
  screen.Run(0.2f);
  for (int x = 6; x < 9; ++x) EXPECT_NE(game.BrickAt({x, 8}), nullptr) << x;
  // The three adds its bricks to the 14 points from the square, in one landing.
  EXPECT_EQ(screen.record().Score(), 17);

  // Nothing is claimed any more: Escape pauses.
  screen.Press(Key::Escape);
  EXPECT_TRUE(screen.Paused());
}

TEST(BlocksKeys, AGameControllerPlaysThroughTheSameKeysAndLeavingTheGameReleasesEscape) {
  BlocksOnMainScreen screen(Seeded());
  ASSERT_NE(screen.game(), nullptr);
  engine::sdl::GameControllers controllers;
  // Sends a button's press and release as SDL events, with a frame after each so that the game
  // sees the two apart. Y takes the second figure and X the first, A lands, B acts as Escape and
  // the left shoulder button turns the carousel.
  const auto button = [&](Uint8 which) {
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.cbutton.button = which;
      controllers.Handle(event, engine::Input::Current(screen.runtime));
      screen.driver.Step(BlocksOnMainScreen::kFrame);
    }
  };
  button(SDL_CONTROLLER_BUTTON_Y);  // the square, over the brick at (5, 5)
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  button(SDL_CONTROLLER_BUTTON_A);
  screen.Run(0.2f);
  // The square starts on (4, 4); two steps left put its corner on (2, 4), clear of the brick at
  // (5, 5).
  for (Coords cell : {Coords{2, 4}, Coords{3, 4}, Coords{2, 5}, Coords{3, 5}})
    EXPECT_NE(screen.game()->BrickAt(cell), nullptr) << cell.x << ", " << cell.y;
  // The three now starts over the square's brick at (3, 4). It need not fit, since B only puts it
  // back.
  button(SDL_CONTROLLER_BUTTON_X);
  button(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(screen.keys().HeldSlot(), -1);
  EXPECT_FALSE(screen.Paused()) << "B put the figure back";

  // Held when the carousel moves on, the claim goes with the game.
  button(SDL_CONTROLLER_BUTTON_X);
  ASSERT_EQ(screen.keys().HeldSlot(), 0);
  button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  screen.Run(0.3f);
  ASSERT_EQ(screen.game(), nullptr) << "another game is shown";
  button(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(screen.Paused());
}

TEST(BlocksKeys, TheHelpTellsTheGamesOwnKeysAndTheOtherGamesKeepTheBoardCursorsLines) {
  BlocksOnMainScreen screen(Seeded());
  ASSERT_NE(screen.game(), nullptr);
  // Gathers the text of both help lines afresh on each call, so the same check serves before and
  // after the change of game.
  const auto keyLines = [&] {
    std::vector<std::string> lines;
    screen.runtime.ActiveScene().Visit([&](engine::GameObject& object) {
      if (object.Name() != "Keys" && object.Name() != "MoreKeys") return;
      if (const auto* text = object.GetComponent<engine::ui::Text>()) lines.push_back(text->text);
    });
    return lines;
  };
  const std::vector<std::string> blocksKeys = content::HowToKeyLines(*screen.selector->CurrentPreset(), 2);
  ASSERT_EQ(blocksKeys.size(), 2u);
  screen.Press(Key::H);
  EXPECT_EQ(keyLines(), blocksKeys);
  // This Escape is used up by closing the help: it must not pause the game as well.
  screen.Press(Key::Escape);
  EXPECT_EQ(screen.keys().HeldSlot(), -1);
  EXPECT_FALSE(screen.Paused());

  screen.Press(Key::PageUp);
  screen.Run(0.3f);
  ASSERT_EQ(screen.game(), nullptr);
  // The general lines are expected only for a game that lists no keys of its own, so the neighbour
  // in the carousel has to be one.
  ASSERT_TRUE(screen.selector->CurrentPreset()->howTo.keys.empty());
  screen.Press(Key::H);
  const std::vector<std::string> shown = keyLines();
  ASSERT_EQ(shown.size(), 2u);
  // rfind from position 0 can match only at the very start, so this tests how the line begins and
  // leaves the rest of its wording open.
  EXPECT_EQ(shown[0].rfind("Keys: arrows and Return play", 0), 0u) << shown[0];
  EXPECT_NE(shown, blocksKeys);
}

}  // namespace
}  // namespace numbricks::testing
