// A game added to the catalogue needs no other edit: the carousel, --help,
// --game, the scene dump and the progress store all pick it up.

#include "content/game_catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/command_line.h"
#include "board/base_game_controller.h"
#include "games/template/board_template.h"
#include "content/content.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "support/scoped_temp_dir.h"
#include "support/scene_runner.h"
#include "hud/restart_button.h"
#include "progress/user_progress.h"
#include "shell/game_selector.h"

namespace numbricks::app {
namespace {

// The least a game can be: a board the carousel can pose, and a record.
class DummyGame : public BaseGameController {
 public:
  // The dump test searches the dumped components for exactly this string.
  std::string TypeName() const override { return "DummyGame"; }

 protected:
  // Adds an empty record only when the store has none under the object's name, so a record saved
  // earlier is kept. It then makes this game the current one, which the carousel test reads back.
  void Start() override {
    auto& progress = UserProgress::Current(runtime());
    if (!progress.GetGameState<GameStateFallingBricks>(gameObject().Name()))
      progress.SetGameState(gameObject().Name(), std::make_shared<GameStateFallingBricks>());
    progress.SetCurrentGameId(gameObject().Name());
  }
};

// The one name serves as catalogue id, prefab name, argument of --game and key of the saved
// record, so the tests use "Dummy" for all of them. The display name differs, to let the help test
// look for both.
GamePreset DummyEntry() {
  GamePreset game;
  game.name = "Dummy";
  game.displayName = "Dummy Board";
  game.recordKind = RecordKindOf<GameStateFallingBricks>();
  game.layout.board = {290, 600, 500, 500};
  game.layout.middle = {0.8f, {0, 100}};
  game.layout.small = {0.5f, {0, 200}};
  game.layout.fieldBlocker = {290, 600, 500, 500};
  game.layout.gameOverCard = {540, 500};
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = game.name;
  prefab->rect.Stretch();
  // The layout is captured by value because the prefab calls this after the local entry is gone.
  prefab->build = [layout = game.layout](engine::GameObject& root) {
    root.rect.Stretch();
    auto& dummy = root.AddComponent<DummyGame>();
    BuildBoard(root, dummy, layout, {476, 476});
  };
  game.gamePrefab = prefab;
  return game;
}

// The added game goes last, so the carousel test finds it at index size - 1.
content::GameCatalogue WithDummy() {
  content::GameCatalogue games = content::ShippedGames();
  games.push_back(DummyEntry());
  return games;
}

class GameCatalogueTest : public ::testing::Test {
 protected:
  GameCatalogueTest() {
    // The in-process runs below draw offscreen, never in a window.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }

  std::string Arg(const char* name) const { return (temp.Path() / name).string(); }
  // The temporary stream closes at the end of the statement, so the file is complete before a run
  // reads it.
  void Write(const char* name, const std::string& text) const { std::ofstream(temp.Path() / name) << text; }

  testing_support::ScopedTempDir temp;
  const content::GameCatalogue games = WithDummy();
};

// Follows the added game from a saved record through the carousel to a restart, using only the
// catalogue entry to introduce it.
TEST_F(GameCatalogueTest, TheCarouselShowsAnAddedGameWithItsLayoutAndKind) {
  engine::MemoryPreferences prefs;
  // Stored before the scene loads, so Start finds a record and leaves it alone. The values all
  // differ, which lets the restart check below tell which of them survived.
  prefs.SetString("Dummy", R"({"score":5,"topScore":9,"field":[1],"currentBrick":{"x":2,"y":3},"nextBrick":4})");
  engine::Runtime runtime{prefs};
  runtime.GetLog().SetEcho(false);
  engine::HeadlessDriver driver{runtime};
  // The scene is loaded by name, so the content has to be registered first.
  content::RegisterContent(runtime, games);
  runtime.LoadScene(content::kMainScene);
  driver.Step();

  GameSelector* selector = testing_support::FindComponent<GameSelector>(runtime.ActiveScene());
  ASSERT_NE(selector, nullptr);
  ASSERT_EQ(selector->gamePresets.size(), games.size());
  EXPECT_EQ(selector->toggles.size(), games.size()) << "one page dot per game";
  while (selector->CurrentGameIndex() != static_cast<int>(games.size()) - 1) selector->OnNextClick();
  // The newly chosen game needs a frame for its Start, which sets the current game id checked
  // below.
  driver.Step();
  ASSERT_NE(selector->CurrentGame(), nullptr);
  EXPECT_EQ(selector->CurrentGame()->gameObject().Name(), "Dummy");
  EXPECT_EQ(UserProgress::Current(runtime).CurrentGameId(), "Dummy");
  const engine::GameObject* blocker = selector->fieldBlocker.Get();
  ASSERT_NE(blocker, nullptr);
  // Compared with a fresh entry, so the position has to come from the game's own layout and not
  // from the game shown before.
  EXPECT_EQ(blocker->rect.anchoredPosition, DummyEntry().layout.fieldBlocker.Center());
  EXPECT_EQ(selector->gameOver->rect.anchoredPosition, DummyEntry().layout.gameOverCard);

  // The restart button knows nothing of the game, yet keeps its record whole.
  engine::GameObject* restart = nullptr;
  runtime.ActiveScene().Visit([&](engine::GameObject& o) {
    if (!restart && o.GetComponent<RestartButton>()) restart = &o;
  }, true);
  ASSERT_NE(restart, nullptr);
  // The click empties the field and nothing else: score 5, top score 9 and both bricks stay. The
  // check compares the whole stored string, so a lost member or a changed order fails too.
  restart->GetComponent<RestartButton>()->OnClick();
  EXPECT_EQ(prefs.GetString("Dummy"),
            R"({"score":5,"topScore":9,"field":[],"currentBrick":{"x":2,"y":3},"nextBrick":4})");
}

TEST_F(GameCatalogueTest, HelpListsAnAddedGameAndGameOpensIt) {
  const std::string usage = UsageText("numbricks", games);
  EXPECT_NE(usage.find("Dummy"), std::string::npos);
  EXPECT_NE(usage.find("Dummy Board"), std::string::npos);

  // The wait gives the scene time to come up before the dump, and quit ends the run so that RunApp
  // returns.
  Write("dump.script", "wait 0.2\ndump " + Arg("dump.json") + "\nquit\n");
  // The temporary data directory keeps the run away from the player's real saves.
  ASSERT_EQ(RunApp({"--data-dir", temp.Path().string(), "--game", "Dummy", "--script", Arg("dump.script")}, games), 0);
  const auto dump = nlohmann::json::parse(std::ifstream(temp.Path() / "dump.json"));
  bool listed = false;
  for (const auto& object : dump["objects"]) {
    for (const auto& component : object["components"]) listed = listed || component == "DummyGame";
  }
  EXPECT_TRUE(listed) << "the dump does not list the added game";
}

TEST_F(GameCatalogueTest, AnUnknownGameIsRefusedNamingEveryGame) {
  // Should the name be accepted by mistake, this script ends the run instead of leaving the test
  // hanging.
  Write("quit.script", "quit\n");
  ::testing::internal::CaptureStderr();
  const int status =
      RunApp({"--data-dir", temp.Path().string(), "--game", "Nope", "--script", Arg("quit.script")}, games);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_NE(error.find("unknown game 'Nope'"), std::string::npos) << error;
  // The full id list must appear word for word. The check for "Dummy" below still fails if that
  // list itself leaves out the added game.
  EXPECT_NE(error.find(content::GameIds(games)), std::string::npos) << error;
  EXPECT_NE(error.find("Dummy"), std::string::npos) << error;
}

}  // namespace
}  // namespace numbricks::app
