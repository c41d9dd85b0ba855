// Playing without a pointer: the board cursor, and a game controller that
// stands for the same keys.

#include <SDL.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/sdl/game_controllers.h"
#include "games/common/board_cursor.h"
#include "engine/ui/graphic.h"
#include "tests/games/lines/lines_fixture.h"

namespace numbricks::testing {
namespace {

// Drives a running lines game with key presses and with synthetic SDL controller events, then
// reads the cursor, the selection and the board to see what they did. The game tests seed a saved
// board before they start the game, and the two that play a move replace the preview once it runs.
// Controller events pass through a translator into the runtime's input, so a button press ends in
// the same cursor steps, selection and move as a key. The button table is checked on its own,
// without a game.
class KeyboardPlayTest : public LinesGameTest {
 protected:
  using SceneRunner::Press;
  // Declaring this overload would hide the inherited single press, which the loop needs, hence the
  // using-declaration above.
  void Press(engine::Key key, int times) {
    for (int i = 0; i < times; ++i) Press(key);
  }
  BoardCursor& cursor() { return *game().gameObject().GetComponent<BoardCursor>(); }
};

TEST_F(KeyboardPlayTest, TheCursorShowsOnTheFirstKeyStopsAtTheEdgesAndPlaysAMove) {
  Seed(SavedBoard().Set({4, 4}, 8).Set({8, 8}, 64));
  StartGame();
  // These numbers differ from each other and from the 8 and the 64, so no arriving brick can merge
  // and upset the count at the end.
  SetPreview({1000, 1001, 1002});
  ASSERT_FALSE(cursor().Shown());
  ASSERT_FALSE(cursor().marker->ActiveSelf()) << "pointer players never see it";

  Press(engine::Key::Right);
  EXPECT_TRUE(cursor().Shown());
  EXPECT_EQ(cursor().Cell(), (Coords{4, 4})) << "the first key only shows where it is";
  Press(engine::Key::Return);  // select the 8 under it
  EXPECT_EQ(game().SelectedBrick(), game().BrickAt({4, 4}));

  // From column 4, four presses reach column 0; the other eight must neither wrap round nor leave
  // the board.
  Press(engine::Key::Left, 12);
  EXPECT_EQ(cursor().Cell(), (Coords{0, 4})) << "the cursor stops at the edge";
  Press(engine::Key::Down, 12);
  EXPECT_EQ(cursor().Cell(), (Coords{0, 0}));
  Press(engine::Key::Space);  // move the selection there
  Run(2.0f);
  EXPECT_EQ(NumberAt({0, 0}), 8);
  EXPECT_EQ(NumberAt({4, 4}), 0);
  // The 8 and the 64 plus three arrivals make five.
  EXPECT_EQ(BrickCount(), 5) << "the move brought the three previewed bricks";
}

// Over hexagons the cursor is a hexagon's outline filling the cell's
// hexagon, not a square frame whose corners cut into the neighbours.
TEST_F(KeyboardPlayTest, OnTheHexagonalBoardTheCursorRingsTheHexagonUnderIt) {
  options.hexagonal = true;
  Seed(SavedBoard().Set({4, 4}, 8));
  StartGame();
  Press(engine::Key::Right);
  ASSERT_TRUE(cursor().Shown());
  engine::GameObject& marker = *cursor().marker;
  const engine::Rect ring = engine::layout::WorldBounds(marker);
  const engine::Rect brick = engine::layout::WorldBounds(game().BrickAt({4, 4})->gameObject());
  EXPECT_NEAR(ring.Center().x, brick.Center().x, 0.5f);
  EXPECT_NEAR(ring.Center().y, brick.Center().y, 0.5f);
  // Comparing ratios lets the ring be larger than the brick while still requiring the same shape.
  EXPECT_NEAR(ring.width / ring.height, brick.width / brick.height, 0.01f) << "a hexagon's proportions";
  EXPECT_GT(ring.height, brick.height) << "round the brick, not over it";

  const auto* image = marker.GetComponent<engine::ui::Image>();
  ASSERT_TRUE(image && image->sprite);
  const engine::ui::Sprite& picture = *image->sprite;
  // Rows of the alpha data count from the top, so v is flipped: in a picture 100 high, v = 0.99
  // reads row 1. The clamp keeps u = 1 or v = 0 on the last column or row.
  const auto ink = [&](float u, float v) {  // from the bottom left, 0..1
    const int x = std::clamp(static_cast<int>(u * picture.width), 0, picture.width - 1);
    const int y = std::clamp(static_cast<int>((1 - v) * picture.height), 0, picture.height - 1);
    return picture.Alpha()[static_cast<std::size_t>(y * picture.width + x)];
  };
  // The inked points lie where a hexagon with corners at left and right touches its box. The blank
  // ones rule out a square frame, a filled shape and too thick a line.
  const struct {
    const char* where;
    float u, v;
    bool inked;
  } points[] = {
      {"the middle of the top edge", 0.5f, 0.99f, true}, {"the left corner", 0.01f, 0.5f, true},
      {"the right corner", 0.99f, 0.5f, true},           {"the middle", 0.5f, 0.5f, false},
      {"the box's corner, a neighbour's", 0.03f, 0.97f, false},
      {"just inside the bottom edge", 0.5f, 0.2f, false},
  };
  for (const auto& p : points) EXPECT_EQ(ink(p.u, p.v) > 128, p.inked) << p.where;
  // Passes only if the marker has no children, so the outline has to come from the marker's own
  // image.
  for (engine::GameObject* child : marker.Children()) ADD_FAILURE() << "a square frame's edge: " << child->Name();
}

// SDL reports controllers as events of their own; no device is needed to
// make them.
TEST_F(KeyboardPlayTest, AGameControllerDrivesTheSameMove) {
  Seed(SavedBoard().Set({4, 4}, 8).Set({8, 8}, 64));
  StartGame();
  SetPreview({1000, 1001, 1002});
  engine::sdl::GameControllers controllers;
  const auto button = [&](Uint8 which) {
    // Press and release each get a frame of their own, so the game sees a complete key stroke
    // before the next button.
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.cbutton.button = which;
      EXPECT_TRUE(controllers.Handle(event, engine::Input::Current(runtime)));
      driver.Step(kFrame);
    }
  };
  // Sends a new axis position without releasing the old one, so successive calls act as one
  // continuous tilt until 0 is sent.
  const auto stick = [&](Sint16 x) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    event.caxis.value = x;
    EXPECT_TRUE(controllers.Handle(event, engine::Input::Current(runtime)));
    driver.Step(kFrame);
  };

  button(SDL_CONTROLLER_BUTTON_A);  // shows the cursor
  button(SDL_CONTROLLER_BUTTON_A);  // selects the 8
  ASSERT_EQ(game().SelectedBrick(), game().BrickAt({4, 4}));
  stick(30000);  // past the threshold: one step right
  stick(20000);  // still held: no second step
  stick(0);
  button(SDL_CONTROLLER_BUTTON_DPAD_UP);
  // One step right and one up from (4, 4); had the held stick repeated, the column would be 6.
  EXPECT_EQ(cursor().Cell(), (Coords{5, 5}));
  button(SDL_CONTROLLER_BUTTON_A);
  Run(2.0f);
  EXPECT_EQ(NumberAt({5, 5}), 8);
  EXPECT_EQ(NumberAt({4, 4}), 0);
}

// An empty optional means that the button stands for no key.
TEST(GameControllerKeys, ButtonsStandForTheShellsKeys) {
  const struct {
    Uint8 button;
    std::optional<engine::Key> key;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::Key::Left},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, engine::Key::Right},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, engine::Key::Up},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::Key::Down},
      {SDL_CONTROLLER_BUTTON_A, engine::Key::Return},          {SDL_CONTROLLER_BUTTON_B, engine::Key::Escape},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, engine::Key::PageUp}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, engine::Key::PageDown},
      {SDL_CONTROLLER_BUTTON_START, engine::Key::P},           {SDL_CONTROLLER_BUTTON_X, engine::Key::Digit1},
      {SDL_CONTROLLER_BUTTON_Y, engine::Key::Digit2},          {SDL_CONTROLLER_BUTTON_BACK, engine::Key::Digit3},
      {SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt},             {SDL_CONTROLLER_BUTTON_LEFTSTICK, std::nullopt},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, engine::Key::Undo},
  };
  // The cast makes a failure print the button's number, since a Uint8 would be streamed as a
  // character.
  for (const auto& c : cases) EXPECT_EQ(engine::sdl::GameControllers::KeyOfButton(c.button), c.key) << int(c.button);
}

}  // namespace
}  // namespace numbricks::testing
