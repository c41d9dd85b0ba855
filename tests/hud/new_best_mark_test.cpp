#include "hud/new_best_mark.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "progress/user_progress.h"

namespace numbricks {
namespace {

// The mark of a best beaten in this game: a flash during play, and a mark
// that stays for the game-over card.
class NewBestMarkTest : public ::testing::Test {
 protected:
  NewBestMarkTest() {
    runtime.GetLog().SetEcho(false);
    flash = &Mark("Flash", 1.5f);
    stays = &Mark("Stays", 0);
  }

  engine::GameObject& Mark(const char* name, float flashFor) {
    auto& holder = runtime.ActiveScene().CreateObject(name);
    auto& shown = runtime.ActiveScene().CreateObject("Pill", &holder);
    auto& mark = holder.AddComponent<NewBestMark>();
    mark.mark = &shown;
    mark.flashFor = flashFor;
    return shown;
  }

  // A game with a best from earlier games, starting as a game mode starts.
  std::shared_ptr<GameState> StartGame(int score, int best) {
    auto record = std::make_shared<GameState>();
    record->SetScore(best);
    record->SetScore(score);
    UserProgress::Current(runtime).SetGameState("Game", record);
    UserProgress::Current(runtime).SetCurrentGameId("Game");
    driver.Step();
    return record;
  }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  engine::GameObject* flash = nullptr;
  engine::GameObject* stays = nullptr;
};

TEST_F(NewBestMarkTest, BeatingTheBestFlashesOnceAndMarksTheRestOfTheGame) {
  auto record = StartGame(10, 50);
  EXPECT_FALSE(flash->ActiveSelf());
  EXPECT_FALSE(stays->ActiveSelf());

  record->SetScore(50);  // equal is not beaten
  driver.Step();
  EXPECT_FALSE(flash->ActiveSelf());
  EXPECT_FALSE(stays->ActiveSelf());

  record->SetScore(60);
  driver.Step();
  EXPECT_TRUE(flash->ActiveSelf());
  EXPECT_TRUE(stays->ActiveSelf());
  driver.RunFor(1.6f);
  EXPECT_FALSE(flash->ActiveSelf()) << "the flash ends";
  EXPECT_TRUE(stays->ActiveSelf());

  record->SetScore(90);
  driver.Step();
  EXPECT_FALSE(flash->ActiveSelf()) << "one flash a game";

  record->SetScore(0);  // a new game on the same record: its best to beat is 90
  driver.Step();
  EXPECT_FALSE(stays->ActiveSelf());
  record->SetScore(80);
  driver.Step();
  EXPECT_FALSE(stays->ActiveSelf());
  record->SetScore(95);
  driver.Step();
  EXPECT_TRUE(flash->ActiveSelf());
  EXPECT_TRUE(stays->ActiveSelf());
}

TEST_F(NewBestMarkTest, AGameResumedAtTheTopStillHoldsItsBestWithoutAFlash) {
  StartGame(70, 70);
  EXPECT_TRUE(stays->ActiveSelf());
  EXPECT_FALSE(flash->ActiveSelf());
}

}  // namespace
}  // namespace numbricks
