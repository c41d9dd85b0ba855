#include "hud/score_counter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/headless_driver.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "hud/coins_counter.h"
#include "hud/top_score_counter.h"
#include "progress/user_progress.h"

namespace numbricks {
namespace {

class CountersTest : public ::testing::Test {
 protected:
  CountersTest() {
    runtime.GetLog().SetEcho(false);
    score = &Counter<ScoreCounter>("Score");
    top = &Counter<TopScoreCounter>("Top");
    coins = &Counter<CoinsCounter>("Coins");
  }

  template <class T>
  engine::ui::Text& Counter(const std::string& name) {
    auto& object = runtime.ActiveScene().CreateObject(name);
    auto& text = object.AddComponent<engine::ui::Text>();
    text.text = "-";
    object.AddComponent<T>();
    return text;
  }

  // A game announcing itself, as a game mode does when it starts.
  std::shared_ptr<GameState> Announce(const std::string& id, int score, int top) {
    auto record = std::make_shared<GameState>();
    record->SetScore(top);
    record->SetScore(score);
    progress().SetGameState(id, record);
    progress().SetCurrentGameId(id);
    return record;
  }

  UserProgress& progress() { return UserProgress::Current(); }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  engine::ui::Text* score = nullptr;
  engine::ui::Text* top = nullptr;
  engine::ui::Text* coins = nullptr;
};

TEST_F(CountersTest, WithoutARecordTheScoreLabelsKeepTheirText) {
  driver.Step();
  EXPECT_EQ(score->text, "-");
  EXPECT_EQ(top->text, "-");
  EXPECT_EQ(coins->text, "0");
  progress().SetCurrentGameId("NeverSaved");
  EXPECT_EQ(score->text, "-");
}

TEST_F(CountersTest, BothCountersFollowTheGameThatAnnouncesItselfLast) {
  auto first = Announce("First", 5, 40);
  driver.Step();
  EXPECT_EQ(score->text, "5");
  EXPECT_EQ(top->text, "40");

  auto second = Announce("Second", 7, 9);
  EXPECT_EQ(score->text, "7");
  EXPECT_EQ(top->text, "9");

  first->SetScore(1000);
  EXPECT_EQ(score->text, "7") << "the previous game's record is no longer followed";
  EXPECT_EQ(top->text, "9");
  EXPECT_EQ(first->StateUpdate.SubscriberCount(), 0u);
  EXPECT_EQ(second->StateUpdate.SubscriberCount(), 2u);
}

TEST_F(CountersTest, AScoreThatBeatsTheTopScoreMovesBothLabels) {
  auto record = Announce("Game", 10, 12);
  driver.Step();
  record->SetScore(15);
  EXPECT_EQ(score->text, "15");
  EXPECT_EQ(top->text, "15");
  record->SetScore(3);
  EXPECT_EQ(score->text, "3");
  EXPECT_EQ(top->text, "15");
}

TEST_F(CountersTest, CountersStartedBeforeTheGameFindItWhenItAnnouncesItself) {
  driver.Step();
  auto record = Announce("Late", 2, 2);
  EXPECT_EQ(score->text, "2");
  record->SetScore(8);
  EXPECT_EQ(score->text, "8");
}

TEST_F(CountersTest, AnEarnedCoinShowsAtOnce) {
  progress().SetCoins(41);
  driver.Step();
  EXPECT_EQ(coins->text, "41");
  progress().SetCoins(progress().Coins() + 1);
  EXPECT_EQ(coins->text, "42");
}

TEST_F(CountersTest, DestroyedCountersLeaveNoSubscription) {
  auto record = Announce("Game", 1, 1);
  driver.Step();
  for (auto* root : runtime.ActiveScene().Roots()) runtime.ActiveScene().Destroy(*root);
  driver.Step();
  EXPECT_EQ(record->StateUpdate.SubscriberCount(), 0u);
  EXPECT_EQ(progress().ProgressUpdate.SubscriberCount(), 0u);
  record->SetScore(5);  // must not touch freed labels
}

}  // namespace
}  // namespace numbricks
