#include "content/main_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "progress/reduced_motion.h"
#include "content/content.h"
#include "content/game_catalogue.h"
#include "content/how_to_panel.h"
#include "support/rect_checks.h"
#include "support/returning_player.h"
#include "support/scene_runner.h"
#include "games/lines/catalogue_entry.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/input/input.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "games/common/brick_game.h"
#include "progress/user_progress.h"
#include "shell/board_fade_in.h"
#include "shell/game_selector.h"
#include "shell/leaving_board.h"
#include "themes/set_theme_color.h"
#include "themes/theme_controller.h"
#include "themepanel/theme_panel.h"
#include "themes/theme_preview.h"

namespace numbricks::content {
namespace {

class MainSceneTest : public ::testing::Test,
                      public testing_support::MemoryStore,
                      public testing_support::SceneRunner {
 protected:
  MainSceneTest() : SceneRunner(prefs, engine::HeadlessDriver::kFrame) {
    testing_support::MarkHowTosSeen(prefs);
    runtime.LoadScene(kMainScene);
    driver.Step();
  }

  engine::Scene& scene() { return runtime.ActiveScene(); }
  // Objects by plain name, hidden ones too.
  engine::GameObject* Named(const std::string& name) {
    engine::GameObject* found = nullptr;
    scene().Visit([&](engine::GameObject& o) {
      if (!found && o.Name() == name) found = &o;
    }, true);
    return found;
  }
  bool Shown(const std::string& path) { return scene().FindActive(path) != nullptr; }
  bool Visible(const std::string& name) {
    auto* object = Named(name);
    return object && object->ActiveInHierarchy();
  }
  GameSelector& selector() { return *Named("GameSelector")->GetComponent<GameSelector>(); }
  void Tap(const std::string& name) { driver.Click(*Named(name)); }
  float TimeScale() { return runtime.GetTime().TimeScale(); }
  // The shown game's root, a top-level object of its own.
  engine::GameObject& ShownRoot() {
    engine::GameObject* root = &selector().CurrentGame()->gameObject();
    while (root->Parent()) root = root->Parent();
    return *root;
  }
  static float Alpha(const engine::GameObject& root) {
    const auto* group = root.GetComponent<engine::ui::CanvasGroup>();
    return group ? group->alpha : 1.0f;
  }
  // Pictures of boards a step replaced, still on their way out.
  std::vector<engine::GameObject*> LeavingPictures() {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* root : scene().Roots())
      if (root->Name() == LeavingBoard::kName && !root->IsBeingDestroyed()) found.push_back(root);
    return found;
  }
};

TEST_F(MainSceneTest, HoldsEveryNamedPartAndOpensOnTheSquareLinesGame) {
  for (const char* name : {"Next", "Previous", "Themes", "Restart", "Pause", "Sound", "Quit", "GameOver", "ThemePanel",
                           "Banner", "RestartConfirm", "QuitConfirm", "AdsController", "Camera"})
    EXPECT_NE(Named(name), nullptr) << name;
  EXPECT_EQ(selector().CurrentGameIndex(), 1);
  ASSERT_NE(selector().CurrentGame(), nullptr);
  EXPECT_EQ(selector().CurrentGame()->gameObject().Name(), "Lines");
  EXPECT_EQ(UserProgress::Current(runtime).CurrentGameId(), "Lines");
  EXPECT_FALSE(Visible("GameOver"));
  EXPECT_FALSE(Visible("FieldBlocker"));
}

// Pictures are drawn when something first shows them, so start-up does not
// wait for the hidden panels' pictures.
TEST_F(MainSceneTest, BuildingTheScreenDrawsNoPicture) {
  int images = 0;
  scene().Visit([&](engine::GameObject& o) {
    auto* image = o.GetComponent<engine::ui::Image>();
    // Images without a sprite have no picture to draw, so they are neither checked nor counted.
    if (!image || !image->sprite) return;
    ++images;
    EXPECT_FALSE(image->sprite->IsDrawn()) << o.Name() << " (" << image->sprite->name << ")";
  }, true);
  // Guards against a walk that met hardly any pictures and so passed without proving anything.
  EXPECT_GT(images, 20);
}

TEST_F(MainSceneTest, TheArrowsStepThroughTheCarouselWithRealTaps) {
  const GameCatalogue& games = ShippedGames();
  ASSERT_GE(games.size(), 3u);
  const auto shown = [&] { return selector().CurrentGame()->gameObject().Name(); };
  Tap("Next");
  driver.Step();
  EXPECT_EQ(shown(), "TapMerge");
  EXPECT_EQ(UserProgress::Current(runtime).CurrentGameId(), "TapMerge");
  Tap("Previous");
  driver.Step();
  EXPECT_EQ(shown(), "Lines");
  Tap("Previous");
  driver.Step();
  EXPECT_EQ(shown(), "LinesHexagonal");
  EXPECT_EQ(UserProgress::Current(runtime).CurrentGameId(), "LinesHexagonal");
  // Back from the first: round to the last.
  Tap("Previous");
  driver.Step();
  EXPECT_EQ(shown(), games.back().name);
  EXPECT_EQ(UserProgress::Current(runtime).CurrentGameId(), games.back().name);
}

TEST_F(MainSceneTest, EachControlOpensItsViewOverTheBoardAndItsCancelClosesIt) {
  struct Case {
    const char* control;
    const char* view;
    const char* close;
  };
  const Case cases[] = {
      {"Restart", "RestartConfirm/Dialog", "RestartConfirm/Dialog/Card/Cancel"},
      {"Quit", "QuitConfirm/Dialog", "QuitConfirm/Dialog/Card/Cancel"},
      {"Pause", "PauseMenu/Paused", "PauseMenu/Paused/Resume"},
      {"Themes", "ThemePanel/Sheet", "ThemePanel/Sheet/Close"},
  };
  // Find reaches hidden objects too, which lets the loop look at a view after it has closed. The
  // pointer stays good for the whole loop because cancelling never reloads the scene.
  auto* overlays = Named("Overlays");
  for (const auto& c : cases) {
    Tap(c.control);
    EXPECT_TRUE(overlays->Find(c.view)->ActiveInHierarchy()) << c.control;
    EXPECT_FLOAT_EQ(TimeScale(), 0) << c.control << ": the game waits behind the view";
    EXPECT_FALSE(Visible("Navigation")) << c.control;
    driver.Click(*overlays->Find(c.close));
    EXPECT_FALSE(overlays->Find(c.view)->ActiveInHierarchy()) << c.control;
    EXPECT_FLOAT_EQ(TimeScale(), 1) << c.control;
    EXPECT_TRUE(Visible("Navigation")) << c.control;
  }
  EXPECT_FALSE(runtime.QuitRequested());
}

TEST_F(MainSceneTest, AClickOutsideAnOpenViewsCardClosesItAsItsCloseControlWouldAndOneOnTheCardDoesNot) {
  struct Case {
    const char* control;
    const char* view;
    const char* card;
  };
  const Case cases[] = {
      {"Restart", "RestartConfirm/Dialog", "RestartConfirm/Dialog/Card"},
      {"Quit", "QuitConfirm/Dialog", "QuitConfirm/Dialog/Card"},
      {"Pause", "PauseMenu/Paused", "PauseMenu/Paused/Card"},
      {"Themes", "ThemePanel/Sheet", "ThemePanel/Sheet/Card"},
      {"Help", "HowTo/Sheet", "HowTo/Sheet/Card"},
  };
  auto* overlays = Named("Overlays");
  // Kept to compare at the end: confirming a restart would rebuild the scene, and with it the
  // game's controller.
  BaseGameController* game = selector().CurrentGame();
  ASSERT_NE(game, nullptr);
  // Top left, above the score cards: outside every card, over no control.
  const engine::Vec2 outside{30, 1600};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    Tap(c.control);
    ASSERT_TRUE(overlays->Find(c.view)->ActiveInHierarchy());
    // Just inside the card's top left corner, where nothing of its content lies.
    const engine::GameObject& card = *overlays->Find(c.card);
    // The y axis points up, so the top left corner is minus half the width and plus half the
    // height, drawn in by 14 units. On a card of 800 by 600 the click lands at (-386, 286) from
    // the centre.
    const engine::Vec2 onCard =
        engine::HeadlessDriver::Centre(card) + engine::Vec2{-card.rect.sizeDelta.x / 2 + 14, card.rect.sizeDelta.y / 2 - 14};
    driver.Click(onCard);
    EXPECT_TRUE(overlays->Find(c.view)->ActiveInHierarchy()) << "a click on the card itself";
    // Pressed on the card, let go outside it: no click anywhere.
    driver.Down(engine::HeadlessDriver::Centre(*overlays->Find(c.card)));
    driver.Up(outside);
    EXPECT_TRUE(overlays->Find(c.view)->ActiveInHierarchy());
    driver.Click(outside);
    EXPECT_FALSE(overlays->Find(c.view)->ActiveInHierarchy());
    // The control is a toggle that stays on while its view is open, so hiding the view is not
    // enough: the toggle has to go back off with it.
    EXPECT_FALSE(Named(c.control)->GetComponent<engine::ui::Toggle>()->IsOn()) << "closed as its close control does";
    EXPECT_FLOAT_EQ(TimeScale(), 1);
  }
  EXPECT_EQ(selector().CurrentGame(), game) << "no view did what its confirm button does";
  EXPECT_FALSE(runtime.QuitRequested());
}

TEST_F(MainSceneTest, ThePauseCardSwitchesReducedMotionAndShowsTheSavedSetting) {
  auto* paused = Named("PauseMenu")->Find("Paused");
  // Both lambdas search again at each call, so they report the row as it stands after the latest
  // click.
  auto row = [&] { return paused->Find("Card/ReducedMotion"); };
  auto checked = [&] { return row()->Find("Box/Check")->ActiveInHierarchy(); };
  Tap("Pause");
  ASSERT_TRUE(paused->ActiveInHierarchy());
  EXPECT_FALSE(checked());
  driver.Click(*row());
  EXPECT_TRUE(ReducedMotion::IsOn(prefs)) << "written at once";
  EXPECT_TRUE(checked());
  EXPECT_TRUE(paused->ActiveInHierarchy()) << "switching is not leaving the pause";
  driver.Click(*paused->Find("Resume"));
  ASSERT_FALSE(paused->ActiveInHierarchy());

  // Written straight to the preferences while the menu is closed, so the row can show it only by
  // reading the setting again when it opens.
  ReducedMotion::SetOn(prefs, false);  // as a later run's --no-reduced-motion would
  Tap("Pause");
  EXPECT_FALSE(checked()) << "the row shows the saved setting each time it opens";
  // Off to on and back to off: the first click has to start from the saved value, not from the one
  // the row showed last time.
  driver.Click(*row());
  driver.Click(*row());
  EXPECT_FALSE(ReducedMotion::IsOn(prefs));
}

TEST_F(MainSceneTest, ConfirmingARestartEmptiesTheBoardAndReloads) {
  auto record = UserProgress::Current(runtime).GetGameState<GameState>("Lines");
  ASSERT_NE(record, nullptr);
  record->SetField(std::vector<int>(81, 1));  // as a played board would be
  engine::Ref<GameSelector> before(&selector());
  Tap("Restart");
  driver.Click(*Named("RestartConfirm")->Find("Dialog/Card/Confirm"));
  EXPECT_FALSE(before) << "the scene was built again";
  EXPECT_TRUE(record->GetField().empty()) << "emptied, and the new game has not started yet";
  EXPECT_FALSE(Named("RestartConfirm")->Find("Dialog")->ActiveSelf()) << "the new scene starts closed";
  EXPECT_EQ(selector().CurrentGameIndex(), 1) << "the game the restart was asked from";
  driver.Step();
  EXPECT_EQ(UserProgress::Current(runtime).CurrentGameId(), "Lines");
}

TEST_F(MainSceneTest, ANewGameStartsTheGameOnScreenWhereverItIsAsked) {
  // Through the restart dialog, and through the game-over card; in every game.
  struct Way {
    const char* what;
    std::function<void()> ask;
  };
  const Way ways[] = {
      {"restart dialog",
       [&] {
         Tap("Restart");
         driver.Click(*Named("RestartConfirm")->Find("Dialog/Card/Confirm"));
       }},
      {"game-over card",
       [&] {
         selector().OnGameOver();
         driver.Click(*Named("GameOver")->Find("NewGame"));
       }},
  };
  const int games = static_cast<int>(ShippedGames().size());
  for (int index = 0; index < games; ++index) {
    for (const Way& way : ways) {
      while (selector().CurrentGameIndex() != index) selector().OnNextClick();
      driver.Step();
      const std::string id = selector().CurrentPreset()->name;
      const std::string what = id + " by the " + way.what;
      auto record = UserProgress::Current(runtime).GetGameState<GameState>(id);
      ASSERT_NE(record, nullptr) << what;
      record->SetScore(4321);  // a game well on its way
      engine::Ref<GameSelector> before(&selector());

      way.ask();
      driver.Step();

      EXPECT_FALSE(before) << what << ": the scene was built again";
      EXPECT_EQ(selector().CurrentGameIndex(), index) << what;
      EXPECT_EQ(UserProgress::Current(runtime).CurrentGameId(), id) << what;
      EXPECT_EQ(UserProgress::Current(runtime).GetGameState<GameState>(id)->Score(), 0) << what << ": a new game";
      EXPECT_FALSE(Visible("GameOver")) << what;
    }
  }
}

TEST_F(MainSceneTest, ShortcutKeysWorkTheShellWhileNoViewIsOpen) {
  Press(engine::Key::PageDown);
  EXPECT_EQ(selector().CurrentGameIndex(), 2 % static_cast<int>(selector().gamePresets.size()));
  Press(engine::Key::PageUp);
  EXPECT_EQ(selector().CurrentGameIndex(), 1);

  Press(engine::Key::T);
  EXPECT_TRUE(Shown("ThemePanel/Sheet")) << "T opens the themes";
  Press(engine::Key::PageDown);
  EXPECT_EQ(selector().CurrentGameIndex(), 1) << "shortcuts rest while a view is open";
  Press(engine::Key::Escape);
  EXPECT_FALSE(Shown("ThemePanel/Sheet"));

  Press(engine::Key::H);
  EXPECT_TRUE(Shown("HowTo/Sheet"));
  Press(engine::Key::Return);
  EXPECT_FALSE(Shown("HowTo/Sheet")) << "Return takes the view's own button";

  Press(engine::Key::P);
  EXPECT_TRUE(Visible("Paused"));
  Press(engine::Key::Escape);

  // Restart goes through its confirmation: Tab to its Restart, then Return.
  auto& progress = UserProgress::Current(runtime);
  ASSERT_NE(progress.GetGameState<GameState>("Lines"), nullptr);
  progress.GetGameState<GameState>("Lines")->SetField(std::vector<int>(81, 0));
  Press(engine::Key::R);
  EXPECT_TRUE(Shown("RestartConfirm/Dialog"));
  EXPECT_EQ(progress.GetGameState<GameState>("Lines")->GetField().size(), 81u) << "nothing lost before the confirmation";
  Press(engine::Key::Tab);
  Press(engine::Key::Return);
  EXPECT_TRUE(progress.GetGameState<GameState>("Lines")->GetField().empty());
}

TEST_F(MainSceneTest, EscapeClosesTheOpenViewOrElsePauses) {
  Press(engine::Key::Escape);
  EXPECT_TRUE(Visible("Paused"));
  EXPECT_FLOAT_EQ(TimeScale(), 0);
  Press(engine::Key::Escape);
  EXPECT_FALSE(Visible("Paused"));
  EXPECT_FLOAT_EQ(TimeScale(), 1);

  Tap("Themes");
  Press(engine::Key::Escape);
  EXPECT_FALSE(Visible("Sheet"));
  EXPECT_FALSE(Visible("Paused")) << "one press closes one view";
}

TEST_F(MainSceneTest, TheThemePanelOffersOneTilePerThemeAndTryingOneRecoloursTheScreen) {
  Tap("Themes");
  // Fetched after the tap, since the panel's tiles exist only once it has been opened.
  auto& panel = *Named("ThemePanel")->GetComponent<ThemePanel>();
  ASSERT_GE(panel.Tiles().size(), 2u);
  auto* background = Named("Background")->GetComponent<engine::ui::Image>();
  // A copy, because the click recolours this same image.
  const engine::Rgba before = background->color;
  ThemePreview& other = *panel.Tiles()[1];
  driver.Click(*other.button->gameObject().Parent());
  driver.Click(other.button->gameObject());
  EXPECT_EQ(background->color, other.Theme()->background);
  // Without this, two themes sharing a background would let the check above pass with nothing
  // recoloured.
  EXPECT_NE(background->color, before);
}

// The shade round the theme panel's window over the board moves with the
// board as it shrinks behind the panel and grows back: in no frame does one
// of its parts lie over the board's card.
TEST_F(MainSceneTest, TheThemePanelsShadeFollowsTheBoardFrameByFrame) {
  engine::GameObject& frame = *Named("BoardFrame");
  auto shadeOverBoard = [&]() -> std::string {
    const engine::Rect card = engine::layout::WorldBounds(frame);
    for (const char* part : {"Below", "Above", "Left", "Right"}) {
      engine::GameObject* shade = scene().FindActive(std::string("ThemePanel/Sheet/Backdrop/") + part);
      if (shade && testing_support::Overlap(engine::layout::WorldBounds(*shade), card)) return part;
    }
    return "";
  };
  const float before = engine::layout::WorldBounds(frame).width;
  Tap("Themes");
  ASSERT_TRUE(Shown("ThemePanel/Sheet"));
  for (int i = 0; i < 30; ++i) {
    driver.Step();
    EXPECT_EQ(shadeOverBoard(), "") << "frame " << i << " of the shrink";
  }
  EXPECT_LT(engine::layout::WorldBounds(frame).width, before) << "the board did shrink";
  Tap("Close");
  for (int i = 0; i < 30 && Shown("ThemePanel/Sheet"); ++i) {
    driver.Step();
    EXPECT_EQ(shadeOverBoard(), "") << "frame " << i << " of the growth";
  }
}

// A step of the carousel fades the next board in rather than showing it
// whole in the frame the last one went; with reduced motion it is there at once.
TEST_F(MainSceneTest, SwitchingGamesFadesTheNextBoardInUnlessMotionIsReduced) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    ReducedMotion::SetOn(runtime, reduced);
    selector().OnNextClick();
    // The game's root, a top-level object of its own.
    engine::GameObject* root = &selector().CurrentGame()->gameObject();
    while (root->Parent()) root = root->Parent();
    auto alpha = [&] {
      const auto* group = root ? root->GetComponent<engine::ui::CanvasGroup>() : nullptr;
      return group ? group->alpha : 1.0f;
    };
    if (reduced) {
      EXPECT_EQ(alpha(), 1.0f);
      continue;
    }
    EXPECT_EQ(alpha(), 0.0f) << "not drawn whole in the frame of the switch";
    driver.Step(0.05f);
    const float early = alpha();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 1.0f);
    driver.Step(0.05f);
    EXPECT_GT(alpha(), early);
    for (int i = 0; i < 6; ++i) driver.Step(0.05f);
    EXPECT_EQ(alpha(), 1.0f);
  }
}

// The board a step replaces fades out under the next one as that one fades
// in, so that at every frame the two add up to one whole board; the game
// behind it is gone from the frame of the step on, and its picture goes when
// the fade ends. With reduced motion the old board goes at once.
TEST_F(MainSceneTest, TheBoardLeftFadesOutInStepWithTheNextOneAndThenGoes) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    ReducedMotion::SetOn(runtime, reduced);
    driver.Step(1);  // any earlier step's fades are over
    const engine::Ref<BaseGameController> left(selector().CurrentGame());
    selector().OnNextClick();
    if (reduced) {
      EXPECT_TRUE(LeavingPictures().empty());
      driver.Step();
      EXPECT_FALSE(left) << "gone at the end of the frame of the step";
      continue;
    }
    ASSERT_EQ(LeavingPictures().size(), 1u);
    engine::GameObject& picture = *LeavingPictures().front();
    const engine::Ref<engine::GameObject> kept(&picture);
    EXPECT_EQ(Alpha(picture), 1.0f) << "whole in the frame of the step";
    const auto& roots = scene().Roots();
    EXPECT_LT(std::find(roots.begin(), roots.end(), &picture) - roots.begin(),
              std::find(roots.begin(), roots.end(), &ShownRoot()) - roots.begin())
        << "drawn under the board coming in";
    float last = 1;
    for (float t = 0.05f; t < BoardFadeIn::kSeconds; t += 0.05f) {
      driver.Step(0.05f);
      EXPECT_FALSE(left) << "the game behind the picture is gone";
      ASSERT_TRUE(kept) << "at " << t << " s";
      const float leaving = Alpha(picture);
      EXPECT_LT(leaving, last) << "at " << t << " s";
      EXPECT_NEAR(leaving + Alpha(ShownRoot()), 1.0f, 1e-4f) << "at " << t << " s: the two fades in step";
      last = leaving;
    }
    driver.Step(0.05f);
    EXPECT_FALSE(kept) << "gone when its fade ended";
    EXPECT_EQ(Alpha(ShownRoot()), 1.0f);
  }
}

// Steps one on another, a step while a move runs and a restart while a board
// leaves: every picture goes in its own time, exactly one game is left, and
// nothing of a game that went is called (the sanitizer build watches that).
TEST_F(MainSceneTest, StepsDuringStepsAndARestartDuringOneLeaveOneGameAndNoPicture) {
  // A lines move under way in the board that leaves first.
  auto* lines = dynamic_cast<BrickGame*>(selector().CurrentGame());
  ASSERT_NE(lines, nullptr);
  std::optional<Coords> brick, empty;
  for (int x = 0; x < lines->bricksCount.x; ++x)
    for (int y = 0; y < lines->bricksCount.y; ++y) (lines->BrickAt({x, y}) ? brick : empty) = Coords{x, y};
  ASSERT_TRUE(brick && empty);
  lines->ActivateCell(*brick);
  driver.Step();
  lines->ActivateCell(*empty);
  ASSERT_NE(lines->BrickAt(*empty), nullptr) << "the brick set off";
  for (int i = 0; i < 3; ++i) {
    selector().OnNextClick();
    selector().OnNextClick();  // in the same frame
    driver.Step(0.03f);
    selector().OnPreviousClick();  // while the last one is half faded in
    driver.Step(0.03f);
  }
  EXPECT_GT(LeavingPictures().size(), 1u);
  driver.Step(1);
  EXPECT_TRUE(LeavingPictures().empty());
  int games = 0;
  scene().Visit([&](engine::GameObject& o) { games += o.GetComponent<BaseGameController>() != nullptr; }, true);
  EXPECT_EQ(games, 1);
  EXPECT_EQ(Alpha(ShownRoot()), 1.0f);

  selector().OnNextClick();
  Tap("Restart");
  driver.Click(*Named("RestartConfirm")->Find("Dialog/Card/Confirm"));
  driver.Step(1);
  EXPECT_TRUE(LeavingPictures().empty());
  EXPECT_NE(selector().CurrentGame(), nullptr);
}

TEST_F(MainSceneTest, EveryWidgetOfTheScreenTakesItsColourFromTheTheme) {
  Tap("Themes");  // so the panel's tiles exist too
  int checked = 0;
  // A std::function rather than a plain lambda, so that the body can call itself by name for the
  // children.
  std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
    // Tiles show their own theme; the blocker is invisible.
    if (o.GetComponent<ThemePreview>() || o.Name() == "FieldBlocker") return;
    if (o.GetComponent<engine::ui::Graphic>()) {
      ++checked;
      EXPECT_NE(o.GetComponent<SetThemeColor>(), nullptr) << o.Path();
    }
    for (auto* child : o.Children()) walk(*child);
  };
  walk(*Named("Screen"));
  walk(*Named("Overlays"));
  EXPECT_GT(checked, 30);
}

TEST_F(MainSceneTest, ControlsStayInsideTheCanvasAndOffTheBoard) {
  const engine::Rect board{60, 400, 960, 1084};  // the board and its preview row
  for (const char* name : {"Next", "Previous", "Themes", "Restart", "Pause", "Sound", "Quit", "Coins", "ScoreCard",
                           "BestCard", "Banner"}) {
    const engine::Rect r = engine::layout::WorldBounds(*Named(name));
    EXPECT_GE(r.x, 0) << name;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.x + r.width, 1080) << name;
    EXPECT_LE(r.y + r.height, 1920) << name;
    // Compares heights only, so a control beside the board at the same level counts as overlapping
    // too. The board spans 400 to 1484; a control starting exactly at 1484 merely touches it and
    // passes.
    const bool overlaps = r.y < board.y + board.height && r.y + r.height > board.y;
    EXPECT_FALSE(overlaps) << name << " overlaps the board: " << r.y << ".." << r.y + r.height;
  }
}

// The largest score there is, in the widest digits a bold face draws (about
// 0.62 of its size each), still fits its own row of the game-over card at
// its full size, clear of the captions, the other row and the button.
TEST_F(MainSceneTest, TheGameOverCardHoldsAScoreOfAnyLengthClearOfBest) {
  constexpr float kBoldDigitWidth = 0.62f;
  const int longest = static_cast<int>(std::to_string(INT_MAX).size());
  const std::vector<std::string> parts = {"ScoreCaption", "Score", "BestCaption", "Best", "NewGame"};
  engine::GameObject& view = *Named("GameOver");
  std::vector<engine::Rect> bounds;
  for (const std::string& part : parts) {
    ASSERT_NE(view.Find(part), nullptr) << part;
    bounds.push_back(engine::layout::WorldBounds(*view.Find(part)));
  }
  const engine::Rect card = engine::layout::WorldBounds(view);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_TRUE(testing_support::Inside(bounds[i], card)) << parts[i];
    for (std::size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(testing_support::Overlap(bounds[i], bounds[j])) << parts[i] << " runs into " << parts[j];
  }
  for (const char* value : {"Score", "Best"}) {
    const auto* text = view.Find(value)->GetComponent<engine::ui::Text>();
    const engine::Rect box = engine::layout::WorldBounds(text->gameObject());
    EXPECT_GE(box.width, longest * kBoldDigitWidth * text->fontSize) << value << " would shrink a long score";
  }
}

}  // namespace
}  // namespace numbricks::content

namespace numbricks::content {
namespace {

// A new player: no how-to seen yet.
class FirstStartTest : public ::testing::Test,
                       public testing_support::MemoryStore,
                       public testing_support::SceneRunner {
 protected:
  FirstStartTest() : SceneRunner(prefs, engine::HeadlessDriver::kFrame) {}
  void Start() {
    runtime.LoadScene(kMainScene);
    driver.Step();
  }
  engine::GameObject* Find(const std::string& suffix) { return runtime.ActiveScene().FindActive(suffix); }
  bool HowToShown() { return Find("HowTo/Sheet") != nullptr; }
  std::string HowToTitle() { return Find("HowTo/Sheet/Card/Title")->GetComponent<engine::ui::Text>()->text; }
  GameSelector& selector() { return *Carousel(); }
  void GotIt() {
    driver.Click(*Find("HowTo/Sheet/Card/GotIt"));
    driver.Step();
  }
  // From the block game, last in the carousel, round to the lines game, and
  // its how-to asked for again.
  void HelpOnLinesFromBlocks() {
    for (int step = 0; step < 2; ++step) {
      selector().OnNextClick();
      driver.Step();
    }
    driver.Click(*Find("Controls/Help"));
    driver.Step();
  }
};

TEST_F(FirstStartTest, EachGameTeachesItsRulesOnceAndTheHelpControlShowsThemAgain) {
  Start();
  ASSERT_TRUE(HowToShown()) << "the first start of a game explains it";
  EXPECT_EQ(HowToTitle(), "Lines");
  EXPECT_EQ(runtime.GetTime().TimeScale(), 0) << "the game waits behind the how-to";

  GotIt();
  EXPECT_FALSE(HowToShown());
  ASSERT_NE(Find("Navigation/GameName"), nullptr);
  EXPECT_EQ(Find("Navigation/GameName")->GetComponent<engine::ui::Text>()->text, "Lines");
  EXPECT_EQ(runtime.GetTime().TimeScale(), 1);
  EXPECT_EQ(prefs.GetInt(HowToPanel::SeenKey("Lines")), 1) << "remembered in the saves";

  // Another game: its own how-to, once.
  selector().OnPreviousClick();
  driver.Step();
  ASSERT_TRUE(HowToShown());
  EXPECT_EQ(HowToTitle(), "Hex Lines");
  GotIt();
  EXPECT_EQ(Find("Navigation/GameName")->GetComponent<engine::ui::Text>()->text, "Hex Lines");

  // Back to a game already explained, then after a restart of the program.
  selector().OnNextClick();
  driver.Step();
  EXPECT_FALSE(HowToShown());
  Start();
  EXPECT_FALSE(HowToShown());

  // The help control explains the game shown whenever asked.
  driver.Click(*Find("Controls/Help"));
  driver.Step();
  ASSERT_TRUE(HowToShown());
  EXPECT_EQ(HowToTitle(), "Lines");
  EXPECT_FALSE(Find("HowTo/Sheet/Card/Rule0")->GetComponent<engine::ui::Text>()->text.empty());
}

TEST_F(FirstStartTest, AGameWhoseBricksCarryNoNumbersTellsItsRulesWithoutAPictureOfAMerge) {
  Start();
  GotIt();
  // Back from the first game to the last, the block-placement game.
  selector().OnPreviousClick();
  driver.Step();
  GotIt();
  selector().OnPreviousClick();
  driver.Step();
  ASSERT_TRUE(HowToShown());
  EXPECT_EQ(HowToTitle(), "Blocks");
  EXPECT_FALSE(Find("HowTo/Sheet/Card/Rule0")->GetComponent<engine::ui::Text>()->text.empty());
  for (const char* part : {"Before0", "Arrow", "After"})
    EXPECT_EQ(Find(std::string("HowTo/Sheet/Card/") + part), nullptr) << part;
  GotIt();

  // The lines game's how-to still shows its picture.
  HelpOnLinesFromBlocks();
  ASSERT_TRUE(HowToShown());
  EXPECT_EQ(HowToTitle(), "Lines");
  for (const char* part : {"Before0", "Arrow", "After"})
    EXPECT_NE(Find(std::string("HowTo/Sheet/Card/") + part), nullptr) << part;
}

// The picture shows the game's bricks as its board does: each number in the
// colour the game gives it (the entry of the theme's tables), the row of
// bricks before it unbroken and centred in the card, whatever its length.
// Without a picture the card loses the picture's row instead of showing an
// empty band: the title comes down to where the row stood and the card's top
// with it, while the rules, the keys and the button stay where they are; a
// how-to with a picture shown after it has its row back.
TEST_F(FirstStartTest, AHowToWithoutAPictureLeavesNoEmptyRowBetweenTitleAndRules) {
  struct Card {
    engine::Rect card, title, row, rule, keys, done;
  };
  const auto measure = [&] {
    const auto at = [&](const char* part) {
      engine::GameObject* found = Find(std::string("HowTo/Sheet/") + part);
      EXPECT_NE(found, nullptr) << part;
      return found ? engine::layout::WorldBounds(*found) : engine::Rect{};
    };
    return Card{at("Card"), at("Card/Title"), {}, at("Card/Rule0"), at("Card/Keys"), at("Card/GotIt")};
  };
  Start();
  ASSERT_EQ(HowToTitle(), "Lines");
  Card lines = measure();
  lines.row = engine::layout::WorldBounds(*Find("HowTo/Sheet/Card/Before0"));
  GotIt();
  // The block game, last in the carousel, has no picture.
  selector().OnPreviousClick();
  driver.Step();
  GotIt();
  selector().OnPreviousClick();
  driver.Step();
  ASSERT_EQ(HowToTitle(), "Blocks");
  const Card blocks = measure();

  EXPECT_NEAR(blocks.title.Center().y, lines.row.Center().y, 0.5f) << "the title where the picture's row stood";
  const float rowTakenOut = lines.title.Center().y - blocks.title.Center().y;
  EXPECT_GT(rowTakenOut, lines.row.height);
  const auto top = [](const engine::Rect& r) { return r.y + r.height; };
  EXPECT_NEAR(top(lines.card) - top(blocks.card), rowTakenOut, 0.5f) << "the card's top comes down with it";
  EXPECT_NEAR(top(blocks.card) - top(blocks.title), top(lines.card) - top(lines.title), 0.5f);
  for (const auto& [what, with, without] : {std::tuple{"first rule", lines.rule, blocks.rule},
                                            std::tuple{"keys", lines.keys, blocks.keys},
                                            std::tuple{"button", lines.done, blocks.done},
                                            std::tuple{"card's bottom", lines.card, blocks.card}})
    EXPECT_NEAR(with.y, without.y, 0.5f) << what << " stays";
  GotIt();

  HelpOnLinesFromBlocks();
  ASSERT_EQ(HowToTitle(), "Lines");
  const Card again = measure();
  EXPECT_NEAR(again.title.y, lines.title.y, 0.5f) << "the row back in";
  EXPECT_NEAR(again.card.height, lines.card.height, 0.5f);
  EXPECT_NEAR(again.done.y, lines.done.y, 0.5f);
}

TEST_F(FirstStartTest, EachHowToPictureColoursItsNumbersAsTheBoardDoesInAnUnbrokenRow) {
  struct Case {
    const char* title;
    int number;
    int colorIndex;  // as the game colours the number on its board
  };
  const Case cases[] = {
      {"Lines", 2, 1},          {"Lines", 8, 3},     {"Tap Merge", 2, 1}, {"Tap Merge", 3, 2},
      {"Falling Bricks", 2, 0}, {"Falling Bricks", 8, 2},
  };
  Start();
  const ThemeRef theme = ThemeController::Instance(runtime).CurrentTheme();
  std::set<std::string> checked;
  for (std::size_t shown = 0; shown < ShippedGames().size(); ++shown) {
    ASSERT_TRUE(HowToShown());
    const std::string title = HowToTitle();
    SCOPED_TRACE(title);
    std::vector<engine::Rect> row;
    for (const char* part : {"Before0", "Before1", "Before2", "Before3", "Arrow", "After"})
      if (engine::GameObject* tile = Find(std::string("HowTo/Sheet/Card/") + part)) {
        row.push_back(engine::layout::WorldBounds(*tile));
        auto* number = tile->Find("Number");
        if (!number) continue;
        const int value = std::stoi(number->GetComponent<engine::ui::Text>()->text);
        for (const Case& c : cases)
          if (c.title == title && c.number == value) {
            EXPECT_EQ(tile->GetComponent<engine::ui::Image>()->color,
                      theme->spriteColors[static_cast<std::size_t>(c.colorIndex)])
                << part << " shows " << value;
            EXPECT_EQ(number->GetComponent<engine::ui::Text>()->color,
                      theme->labelColors[static_cast<std::size_t>(c.colorIndex)])
                << part << " shows " << value;
            checked.insert(title + " " + std::to_string(value));
          }
      }
    if (!row.empty()) {
      const engine::Rect card = engine::layout::WorldBounds(*Find("HowTo/Sheet/Card"));
      const float left = row.front().x - card.x;
      const float right = card.x + card.width - (row.back().x + row.back().width);
      EXPECT_NEAR(left, right, 2.0f) << "the row is centred";
      for (std::size_t i = 1; i + 2 < row.size(); ++i)
        EXPECT_NEAR(row[i].x - row[i - 1].x, row[1].x - row[0].x, 0.5f) << "no gap between the bricks before";
      EXPECT_LT(row[row.size() - 2].x - (row[row.size() - 3].x + row[row.size() - 3].width), row[0].width)
          << "the arrow follows the last brick before";
    }
    driver.Click(*Find("HowTo/Sheet/Card/GotIt"));
    driver.Step();
    selector().OnNextClick();
    driver.Step();
  }
  EXPECT_EQ(checked.size(), std::size(cases)) << "every case was shown";
}

}  // namespace
}  // namespace numbricks::content
