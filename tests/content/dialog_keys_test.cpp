// The main screen's views with the keys alone: Tab reaches every control of
// the pause view and the theme panel and Return presses it; a confirmation
// opens on its safe choice, so a Return at once loses nothing, and Tab then
// Return performs it; P opens the pause view and closes it again.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/selectable.h"
#include "progress/game_state.h"
#include "progress/reduced_motion.h"
#include "progress/user_progress.h"
#include "support/returning_player.h"
#include "support/scene_runner.h"
#include "themepanel/theme_panel.h"
#include "themes/theme_controller.h"

namespace numbricks::content {
namespace {

using engine::Key;

// Plays the main screen by keys, with a few clicks, and checks which control holds the focus,
// which views are active and what a press did to the game. The fixture loads the scene on its own
// store; the tests then press keys and read the focus back as an object path, where an empty path
// means no control has it. SceneRunner comes last among the bases, so the store is built before
// prefs is handed on.
class DialogKeysTest : public ::testing::Test, public testing_support::MemoryStore, public testing_support::SceneRunner {
 protected:
  DialogKeysTest() : SceneRunner(prefs, engine::HeadlessDriver::kFrame) {
    // The marks go into the store before the scene loads, and one frame runs after it, so a test's
    // first key meets a scene that has already stepped once.
    testing_support::MarkHowTosSeen(prefs);
    runtime.LoadScene(kMainScene);
    driver.Step();
  }
  engine::ui::KeyboardFocus& focus() { return engine::ui::KeyboardFocus::Current(runtime); }
  engine::Scene& scene() { return runtime.ActiveScene(); }
  std::string Focused() {
    auto* control = focus().Focused();
    return control ? control->gameObject().Path() : "";
  }
  bool Shown(const std::string& path) { return scene().FindActive(path) != nullptr; }
  // The controls Tab visits from the focus now until it comes back round.
  std::vector<engine::ui::Selectable*> TabRound() {
    // The start itself comes last in the result, not first: from Resume in the pause view the
    // round is ReducedMotion, Resume. A null start works too, as the round then ends when no
    // control has the focus. After 40 presses it gives up, and the list then does not end on the
    // start.
    std::vector<engine::ui::Selectable*> seen;
    engine::ui::Selectable* start = focus().Focused();
    for (int i = 0; i < 40; ++i) {
      Press(Key::Tab);
      seen.push_back(focus().Focused());
      if (seen.back() == start) break;
    }
    return seen;
  }
  static std::vector<std::string> Paths(const std::vector<engine::ui::Selectable*>& controls) {
    std::vector<std::string> paths;
    for (auto* control : controls) paths.push_back(control ? control->gameObject().Path() : "");
    return paths;
  }
  std::vector<int>& LinesBoard() {
    // Read anew at each call, since a restart changes the board. The result refers to board_, so
    // the next call overwrites what an earlier caller still holds.
    board_ = UserProgress::Current(runtime).GetGameState<GameState>("Lines")->GetField();
    return board_;
  }
  std::vector<int> board_;
};

TEST_F(DialogKeysTest, PTogglesThePauseViewAndTheViewsTabOrderReachesEveryControl) {
  Press(Key::P);
  ASSERT_TRUE(Shown("Overlays/PauseMenu/Paused"));
  EXPECT_FLOAT_EQ(runtime.GetTime().TimeScale(), 0);
  EXPECT_EQ(Focused(), "Overlays/PauseMenu/Paused/Resume") << "the way back takes the focus";
  EXPECT_TRUE(focus().RingShown()) << "opened with a key, the view shows where the keys are";

  EXPECT_EQ(Paths(TabRound()), (std::vector<std::string>{"Overlays/PauseMenu/Paused/Card/ReducedMotion",
                                                  "Overlays/PauseMenu/Paused/Resume"}))
      << "Tab stays in the view and reaches each of its controls";

  // Return presses the focused control: the switch switches, and the view stays.
  Press(Key::Tab);
  // Taken before the press, so the checks hold whichever way the switch starts: Return must turn
  // it from this value, and Space must bring it back.
  const bool before = ReducedMotion::IsOn(runtime);
  Press(Key::Return);
  EXPECT_NE(ReducedMotion::IsOn(runtime), before);
  EXPECT_TRUE(Shown("Overlays/PauseMenu/Paused"));
  Press(Key::Space);
  EXPECT_EQ(ReducedMotion::IsOn(runtime), before) << "Space presses as Return does";

  Press(Key::P);
  EXPECT_FALSE(Shown("Overlays/PauseMenu/Paused")) << "P again closes what P opened";
  EXPECT_FLOAT_EQ(runtime.GetTime().TimeScale(), 1);
  EXPECT_EQ(Focused(), "") << "opened from the board, the focus goes back to the board";

  Press(Key::P);
  // No Tab first: this works only if the reopened view puts the focus on Resume again, not on the
  // switch.
  Press(Key::Return);
  EXPECT_FALSE(Shown("Overlays/PauseMenu/Paused")) << "Return on Resume resumes";
  EXPECT_FLOAT_EQ(runtime.GetTime().TimeScale(), 1);
}

TEST_F(DialogKeysTest, AViewOpenedFromTheFocusedControlGivesTheFocusBackToIt) {
  for (int i = 0; i < 40 && Focused() != "Screen/Controls/Pause"; ++i) Press(Key::Tab);
  ASSERT_EQ(Focused(), "Screen/Controls/Pause");
  Press(Key::Return);
  ASSERT_TRUE(Shown("Overlays/PauseMenu/Paused"));
  Press(Key::Escape);
  EXPECT_FALSE(Shown("Overlays/PauseMenu/Paused"));
  EXPECT_EQ(Focused(), "Screen/Controls/Pause");
  EXPECT_TRUE(focus().RingShown());
}

TEST_F(DialogKeysTest, EveryControlOfTheThemePanelIsReachedAndATileIsTriedWithReturn) {
  Press(Key::T);
  auto* panel = scene().FindActive("Overlays/ThemePanel")->GetComponent<ThemePanel>();
  ASSERT_NE(panel, nullptr);
  const auto& tiles = panel->Tiles();
  // The second tile is pressed further down, so one theme alone would not do.
  ASSERT_GE(tiles.size(), 2u);
  EXPECT_EQ(focus().Focused(), tiles[0]->button.Get()) << "the current theme's tile takes the focus";

  const auto round = TabRound();
  const std::set<engine::ui::Selectable*> reached(round.begin(), round.end());
  std::set<engine::ui::Selectable*> expected{
      scene().FindActive("Overlays/ThemePanel/Sheet/Close")->GetComponent<engine::ui::Selectable>(),
      scene().FindActive("Overlays/ThemePanel/Sheet/Card/Play")->GetComponent<engine::ui::Selectable>()};
  for (const auto& tile : tiles) expected.insert(tile->button.Get());
  // The set drops repeats and the list keeps them, so equal sizes mean no control came twice. With
  // two tiles, both hold four: the tiles, Close and Play.
  EXPECT_EQ(reached.size(), round.size()) << "each once in a round";
  EXPECT_EQ(reached, expected);

  // The round ended where it began, on the first tile, so one Tab leads to the second.
  Press(Key::Tab);
  ASSERT_EQ(focus().Focused(), tiles[1]->button.Get()) << "the next tile, in the row's order";
  Press(Key::Return);
  EXPECT_EQ(ThemeController::Instance(runtime).CurrentTheme()->name, tiles[1]->Theme()->name);
  EXPECT_TRUE(Shown("Overlays/ThemePanel/Sheet"));
}

// Each confirmation, opened by its key or by a click: the focus starts on
// Cancel, a Return at once only closes it, and Tab then Return performs it.
TEST_F(DialogKeysTest, AConfirmationStartsOnItsSafeChoiceAndTabThenReturnPerformsIt) {
  struct Case {
    const char* what;
    const char* dialog;
    std::function<void()> open;
    std::function<bool()> performed;
  };
  const Case cases[] = {
      {"restart, by R", "Overlays/RestartConfirm/Dialog", [&] { Press(Key::R); },
       [&] { return LinesBoard().empty(); }},
      {"restart, by a click", "Overlays/RestartConfirm/Dialog",
       [&] { driver.Click(*scene().FindActive("Screen/Controls/Restart")); }, [&] { return LinesBoard().empty(); }},
      {"quit, by a click", "Overlays/QuitConfirm/Dialog", [&] { driver.Click(*scene().FindActive("Screen/Quit")); },
       [&] { return runtime.QuitRequested(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene for each case, so a dialog or a focus left by the one before does not carry
    // over.
    runtime.LoadScene(kMainScene);
    driver.Step();
    // A restart is recognised by an empty board, so the board must hold something first; 81 zeros
    // are enough, as the check looks at the size and not the values.
    UserProgress::Current(runtime).GetGameState<GameState>("Lines")->SetField(std::vector<int>(81, 0));

    c.open();
    ASSERT_TRUE(Shown(c.dialog));
    EXPECT_EQ(Focused(), std::string(c.dialog) + "/Card/Cancel");
    Press(Key::Return);
    EXPECT_FALSE(Shown(c.dialog)) << "Return at once cancels";
    EXPECT_FALSE(c.performed());

    c.open();
    Press(Key::Tab);
    EXPECT_EQ(Focused(), std::string(c.dialog) + "/Card/Confirm");
    Press(Key::Return);
    // One more frame before the check, so an action carried out on the next frame counts as well.
    driver.Step();
    EXPECT_TRUE(c.performed());
  }
}

}  // namespace
}  // namespace numbricks::content
