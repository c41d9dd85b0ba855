#include "shell/game_selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "hud/restart_button.h"
#include "shell/fake_game.h"
#include "shell/monetize_button.h"
#include "shell/price_label.h"

namespace numbricks {
namespace {

using testing::FakeGame;

// Four games in a carousel, with every control the selector drives, built as
// a scene so that a restart can reload it.
class GameSelectorTest : public ::testing::Test {
 protected:
  static constexpr const char* kScene = "Carousel";

  GameSelectorTest() {
    runtime.GetLog().SetEcho(false);
    runtime.RegisterScene(kScene, [](engine::Scene& scene) { Build(scene); });
    runtime.LoadScene(kScene);
  }

  static void Build(engine::Scene& scene) {
    auto& navigation = scene.CreateObject("Navigation");
    auto& selector = scene.CreateObject("Selector").AddComponent<GameSelector>();
    // Presets G0 to G3 cost 0, 10, 20 and 30 coins. The id also becomes the name of the game's
    // root object and the key of its record, so tests compare both with it.
    for (int i = 0; i < 4; ++i)
      selector.gamePresets.push_back({"G" + std::to_string(i), "Game " + std::to_string(i), {PriceType::Coins, i * 10}, testing::FakeGamePrefab()});
    selector.navigation = &navigation;
    selector.next = &scene.CreateObject("Next", &navigation).AddComponent<engine::ui::Button>();
    selector.previous = &scene.CreateObject("Previous", &navigation).AddComponent<engine::ui::Button>();
    for (int i = 0; i < 4; ++i)
      selector.toggles.emplace_back(&scene.CreateObject("Page" + std::to_string(i), &navigation)
                                         .AddComponent<engine::ui::Toggle>());
    selector.fieldBlocker = &scene.CreateObject("Blocker");
    selector.gameOver = &scene.CreateObject("GameOver");

    // A real restart control, clickable at the canvas centre.
    auto& restart = scene.CreateObject("Restart");
    restart.rect.sizeDelta = {200, 200};
    restart.AddComponent<engine::ui::Image>();
    restart.AddComponent<engine::ui::Button>();
    restart.AddComponent<RestartButton>();
    selector.restartButton = &restart;

    selector.priceLabel = &scene.CreateObject("Price").AddComponent<PriceLabel>();
    selector.monetizeButton = &scene.CreateObject("Purchase").AddComponent<MonetizeButton>();
  }

  GameSelector& selector() { return *runtime.ActiveScene().FindActive("Selector")->GetComponent<GameSelector>(); }
  // The unchecked cast holds because Build gives each preset the FakeGame prefab; a preset with
  // another controller would break it.
  FakeGame& game() { return static_cast<FakeGame&>(*selector().CurrentGame()); }
  // Searches inactive objects too, so that hidden controls can be asked about. The first match
  // wins, and the name must exist in the scene, as the result is dereferenced without a check.
  engine::GameObject& Object(const std::string& name) {
    engine::GameObject* found = nullptr;
    runtime.ActiveScene().Visit([&](engine::GameObject& o) {
      if (!found && o.Name() == name) found = &o;
    }, true);
    return *found;
  }
  // Reads the object's own flag, not its parents': Next still counts as shown inside a hidden
  // Navigation.
  bool Shown(const std::string& name) { return Object(name).ActiveSelf(); }
  float TimeScale() { return runtime.GetTime().TimeScale(); }
  // Joins the names of the pending triggers, so comparing with one name also proves that neither
  // of the others is pending: Big and Middle together would give BigMiddle.
  std::string PendingTriggers() {
    std::string pending;
    for (const char* trigger : {"Big", "Middle", "Small"})
      if (game().fieldAnimator->IsTriggerPending(trigger)) pending += trigger;
    return pending;
  }
  std::vector<bool> PageStates() {
    std::vector<bool> states;
    for (const auto& toggle : selector().toggles) states.push_back(toggle->IsOn());
    return states;
  }
  int GameRoots() {
    int count = 0;
    for (auto* root : runtime.ActiveScene().Roots()) count += root->GetComponent<FakeGame>() != nullptr;
    return count;
  }

  // Order matters: the runtime is built on the preferences and the driver on the runtime, and
  // destruction runs the other way.
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
};

TEST_F(GameSelectorTest, OpensOnTheSecondPresetWhateverGameRanLast) {
  // Stores a last game other than the one expected, so that opening on G1 cannot come from the
  // stored id.
  UserProgress::Current(runtime).SetCurrentGameId("G3");
  runtime.LoadScene(kScene);
  EXPECT_EQ(selector().CurrentGameIndex(), 1);
  EXPECT_EQ(PageStates(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(game().gameObject().Name(), "G1");
  EXPECT_EQ(game().gameObject().Parent(), nullptr) << "a top-level object";
  // The stored id stays G3 until FakeGame's Start writes its own, which takes a frame.
  driver.Step();
  EXPECT_EQ(UserProgress::Current(runtime).CurrentGameId(), "G1");
  EXPECT_FALSE(Shown("GameOver"));
  EXPECT_FALSE(Shown("Blocker"));
  EXPECT_FALSE(Shown("Price"));
  EXPECT_FALSE(Shown("Purchase"));
  EXPECT_TRUE(Shown("Restart"));
}

TEST_F(GameSelectorTest, SteppingWrapsAroundBothWays) {
  enum Step { Next, Previous };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int index;
  };
  const Case cases[] = {
      {"next from 1", {Next}, 2},
      {"next from 3 wraps to 0", {Next, Next, Next}, 0},
      {"previous from 1", {Previous}, 0},
      {"previous from 0 wraps to 3", {Previous, Previous}, 3},
      {"there and back", {Next, Previous}, 1},
  };
  // The reload makes each case count from index 1 again: three times next goes 2, 3, 0, and twice
  // previous goes 0, 3. The step after each click removes the replaced game before the next one.
  for (const auto& c : cases) {
    runtime.LoadScene(kScene);
    for (Step step : c.steps) {
      (step == Next ? selector().next : selector().previous)->Click();
      driver.Step();
    }
    EXPECT_EQ(selector().CurrentGameIndex(), c.index) << c.what;
    std::vector<bool> pages(4, false);
    pages[static_cast<std::size_t>(c.index)] = true;
    EXPECT_EQ(PageStates(), pages) << c.what;
    EXPECT_EQ(game().gameObject().Name(), "G" + std::to_string(c.index)) << c.what;
    EXPECT_EQ(UserProgress::Current(runtime).CurrentGameId(), "G" + std::to_string(c.index)) << c.what;
    EXPECT_EQ(GameRoots(), 1) << c.what << ": the replaced game is gone after the frame";
  }
}

TEST_F(GameSelectorTest, TheReplacedGameLivesUntilTheEndOfTheFrame) {
  driver.Step();
  engine::Ref<FakeGame> old(&game());
  selector().next->Click();
  EXPECT_TRUE(old) << "destruction is deferred";
  EXPECT_TRUE(old->gameObject().IsBeingDestroyed());
  EXPECT_EQ(GameRoots(), 2);
  driver.Step();
  EXPECT_FALSE(old);
}

// The visible state after each operation, from a game in play.
TEST_F(GameSelectorTest, EachOperationLeavesTheDocumentedState) {
  enum Op { GameOver, Minimize, Restore, Next };
  struct Expect {
    float timeScale;
    std::string trigger;
    bool navigation, restart, blocker, gameOver;
  };
  struct Case {
    const char* what;
    std::vector<Op> ops;
    Expect state;
  };
  // The empty trigger after next belongs to the newly built game, whose own animator has been
  // asked for nothing. A restore after a game over is expected to bring back Middle, the blocker
  // and the game-over view with the time scale at 0, unlike a plain restore.
  const Case cases[] = {
      {"game over", {GameOver}, {1, "Middle", true, false, true, true}},
      {"minimise", {Minimize}, {0, "Small", false, false, false, false}},
      {"minimise, restore", {Minimize, Restore}, {1, "Big", true, true, false, false}},
      {"game over, minimise, restore keeps the game over", {GameOver, Minimize, Restore},
       {0, "Middle", true, false, true, true}},
      {"game over, then next", {GameOver, Next}, {1, "", true, true, false, false}},
      {"minimised, the hidden next button does nothing", {Minimize, Next}, {0, "Small", false, false, false, false}},
      {"a second game over repeats the first", {GameOver, GameOver}, {1, "Middle", true, false, true, true}},
  };
  for (const auto& c : cases) {
    // The runtime outlives the reload, and rows that end at time scale 0 are followed by rows
    // expecting 1, so a pause must not leak into the next case.
    runtime.LoadScene(kScene);
    driver.Step();
    // No step runs between the operations and the checks, so the triggers are read as the
    // operations left them.
    for (Op op : c.ops) {
      switch (op) {
        case GameOver: game().End(); break;
        case Minimize: selector().MinimizeCurrentGame(true); break;
        case Restore: selector().MinimizeCurrentGame(false); break;
        case Next: selector().next->Click(); break;
      }
    }
    EXPECT_FLOAT_EQ(TimeScale(), c.state.timeScale) << c.what;
    EXPECT_EQ(PendingTriggers(), c.state.trigger) << c.what << ": exactly one trigger pending";
    EXPECT_EQ(Shown("Navigation"), c.state.navigation) << c.what;
    EXPECT_EQ(Shown("Restart"), c.state.restart) << c.what;
    EXPECT_EQ(Shown("Blocker"), c.state.blocker) << c.what;
    EXPECT_EQ(Shown("GameOver"), c.state.gameOver) << c.what;
  }
}

TEST_F(GameSelectorTest, OnlyTheShownGameReachesTheSelector) {
  driver.Step();
  // This reference is valid only up to the next step, so the old game's subscriber count is read
  // before it.
  FakeGame& old = game();
  selector().next->Click();
  old.End();  // still alive for the rest of this frame, but no longer shown
  EXPECT_FALSE(Shown("GameOver"));
  EXPECT_FALSE(Shown("Blocker"));
  EXPECT_EQ(old.GameOver.SubscriberCount(), 0u);
  driver.Step();
  EXPECT_EQ(game().GameOver.SubscriberCount(), 1u) << "one subscription per game, none accumulated";
}

TEST_F(GameSelectorTest, RestartDuringAGameEmptiesItsBoardAndReopensOnThatGame) {
  driver.Step();
  selector().next->Click();
  driver.Step();
  auto& progress = UserProgress::Current(runtime);
  ASSERT_EQ(progress.CurrentGameId(), "G2");
  auto record = progress.GetGameState<GameState>("G2");
  record->SetScore(30);
  // Four cells is the length FakeGame accepts without dealing, so the board 1, 2, 3, 4 seen later
  // can only appear because the restart emptied this one.
  record->SetField({9, 9, 9, 9});
  engine::Ref<GameSelector> before(&selector());

  driver.Click(Object("Restart"));  // a tap, so the reload happens at the end of its frame

  EXPECT_FALSE(before) << "the scene was built again";
  EXPECT_EQ(selector().CurrentGameIndex(), 2) << "the game the restart was asked from";
  EXPECT_EQ(PageStates(), (std::vector<bool>{false, false, true, false}));
  auto saved = progress.GetGameState<GameState>("G2");
  EXPECT_TRUE(saved->GetField().empty());
  EXPECT_NE(prefs.GetString("G2").find("\"field\":[]"), std::string::npos) << prefs.GetString("G2");
  EXPECT_EQ(saved->TopScore(), 30) << "scores are the game's business";

  driver.Step();
  EXPECT_EQ(progress.GetGameState<GameState>("G2")->GetField(), testing::kDealtBoard) << "a new board";

  // Only that reload: a scene built again without a restart opens as a cold start does.
  runtime.LoadScene(kScene);
  EXPECT_EQ(selector().CurrentGameIndex(), 1);
}

TEST_F(GameSelectorTest, APurchaseRecordsTheGameAndBuildsItAgain) {
  driver.Step();
  engine::Ref<FakeGame> old(&game());
  // The button completes a free price at once, as it would a paid one.
  selector().monetizeButton->SetPrice("G1", Price{PriceType::Coins, 0});
  EXPECT_TRUE(UserProgress::Current(runtime).IsItemPurchased("G1"));
  // No step has run, so the old game still occupies its memory and the new one cannot have been
  // given the same address.
  EXPECT_NE(&game(), old.Get());
  EXPECT_EQ(selector().CurrentGameIndex(), 1);
  EXPECT_FALSE(Shown("Purchase"));
}

}  // namespace
}  // namespace numbricks
