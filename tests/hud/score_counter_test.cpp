/*
 * Runs the HUD's score, top score and coin labels against stored progress in a headless runtime,
 * and checks what text each one shows and when. Progress is changed directly through the game
 * record and the coin balance, and the labels are then read back, with or without frames in
 * between. Reading without a step proves that a label changed inside the call itself, while
 * stepping lets a count run. Counters start on the first step, so a label keeps its placeholder
 * until then.
 */
#include "hud/score_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "hud/coins_counter.h"
#include "hud/top_score_counter.h"
#include "progress/reduced_motion.h"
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
    // The text starts as "-", which no counter writes for a number, so a label left alone can be
    // told from one showing 0.
    auto& object = runtime.ActiveScene().CreateObject(name);
    auto& text = object.AddComponent<engine::ui::Text>();
    text.text = "-";
    object.AddComponent<T>();
    return text;
  }

  // A game announcing itself, as a game mode does when it starts.
  std::shared_ptr<GameState> Announce(const std::string& id, int score, int top) {
    // The top score goes in first because a later, lower score leaves it standing:
    // Announce("First", 5, 40) ends with score 5 and top 40. The record is stored before its id
    // becomes current, so a counter reacting to the id can already find it.
    auto record = std::make_shared<GameState>();
    record->SetScore(top);
    record->SetScore(score);
    progress().SetGameState(id, record);
    progress().SetCurrentGameId(id);
    return record;
  }

  UserProgress& progress() { return UserProgress::Current(runtime); }

  // Declaration order matters: the runtime is built on prefs and the driver on the runtime, and
  // destruction runs in reverse.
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

  // No step follows, so both labels must switch within the call. Even the rise from 5 to 7 shows
  // at once, because it is another game's number and not a gain.
  auto second = Announce("Second", 7, 9);
  EXPECT_EQ(score->text, "7");
  EXPECT_EQ(top->text, "9");

  first->SetScore(1000);
  EXPECT_EQ(score->text, "7") << "the previous game's record is no longer followed";
  EXPECT_EQ(top->text, "9");
  EXPECT_EQ(first->StateUpdate.SubscriberCount(), 0u);
  // The two subscribers are the score and top score counters; the coin counter does not follow the
  // record.
  EXPECT_EQ(second->StateUpdate.SubscriberCount(), 2u);
}

TEST_F(CountersTest, AScoreThatBeatsTheTopScoreMovesBothLabels) {
  auto record = Announce("Game", 10, 12);
  driver.Step();
  record->SetScore(15);
  driver.RunFor(0.5f);
  EXPECT_EQ(score->text, "15");
  EXPECT_EQ(top->text, "15");
  record->SetScore(3);
  EXPECT_EQ(score->text, "3") << "a falling score is a new board: no count down";
  EXPECT_EQ(top->text, "15");
}

TEST_F(CountersTest, CountersStartedBeforeTheGameFindItWhenItAnnouncesItself) {
  driver.Step();
  auto record = Announce("Late", 2, 2);
  EXPECT_EQ(score->text, "2");
  record->SetScore(8);
  driver.RunFor(0.5f);
  EXPECT_EQ(score->text, "8");
}

// A new number is counted to: the values between show for a moment, the
// count never passes the new value and ends on it exactly, within a short
// time; with reduced motion it shows at once. The stored value is the new
// one from the start, whatever the counter shows.
TEST_F(CountersTest, ANewNumberIsCountedToAndReachedExactlyOrShownAtOnceUnderReducedMotion) {
  enum class Shown { Score, Top, Coins };
  struct Case {
    const char* what;
    Shown counter;
    int from;
    int to;
  };
  // The edges are a gap of one (41 to 42), a falling number (500 to 300) and the full positive int
  // range, where careless arithmetic would overflow.
  const Case cases[] = {
      {"a score rise", Shown::Score, 10, 250},
      {"a top score beaten", Shown::Top, 12, 250},
      {"a coin earned", Shown::Coins, 41, 42},
      {"a purchase", Shown::Coins, 500, 300},
      {"a rise to the largest number", Shown::Score, 0, INT_MAX},
  };
  for (const bool reduced : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (reduced ? ", reduced motion" : ""));
      ReducedMotion::SetOn(prefs, reduced);
      auto record = Announce(c.what, c.counter == Shown::Top ? 10 : c.from, c.counter == Shown::Top ? c.from : 0);
      progress().SetCoins(c.counter == Shown::Coins ? c.from : 0);
      // All cases share one set of labels, so the count from the previous case's number must
      // finish before this one starts.
      driver.RunFor(0.5f);
      const engine::ui::Text& label = *(c.counter == Shown::Score ? score : c.counter == Shown::Top ? top : coins);
      ASSERT_EQ(label.text, std::to_string(c.from));

      if (c.counter == Shown::Coins) progress().SetCoins(c.to);
      else record->SetScore(c.to);
      // TopScore can stand in for the score as well, since each score case ends above the old top.
      EXPECT_EQ(c.counter == Shown::Coins ? progress().Coins() : record->TopScore(), c.to) << "stored at once";

      // Parsed wider than int, so a count that ran past INT_MAX fails the range check instead of
      // throwing.
      const auto shown = [&] { return std::stoll(label.text); };
      const long long low = std::min(c.from, c.to), high = std::max(c.from, c.to);
      // Read before any frame: under reduced motion this already equals the target, so the loop
      // below never runs and frames stays 0.
      long long last = shown();
      int between = 0, frames = 0;
      // The cap of 60 ends the loop when a label never arrives.
      for (; frames < 60 && last != c.to; ++frames) {
        driver.Step();
        const long long now = shown();
        EXPECT_TRUE(now >= low && now <= high) << now << " is outside the count";
        EXPECT_TRUE(c.to > c.from ? now >= last : now <= last) << "the count turned back";
        // Adds one for each frame strictly between the ends, so 10 and 250 themselves do not
        // count.
        between += now != c.from && now != c.to;
        last = now;
      }
      EXPECT_EQ(label.text, std::to_string(c.to));
      if (reduced) {
        EXPECT_EQ(frames, 0) << "shown at once";
      } else {
        EXPECT_GE(frames, 20) << "counted over a moment";
        EXPECT_LE(frames, 30) << "and a short one";
        // From 41 to 42 there is no value between, yet the change must still take its 20 to 30
        // frames.
        if (high - low > 1) {
          EXPECT_GT(between, 5) << "the values between show";
        }
      }
      driver.RunFor(0.5f);
      EXPECT_EQ(label.text, std::to_string(c.to)) << "and it stays there";
    }
  }
}

TEST_F(CountersTest, DestroyedCountersLeaveNoSubscription) {
  auto record = Announce("Game", 1, 1);
  driver.Step();
  for (auto* root : runtime.ActiveScene().Roots()) runtime.ActiveScene().Destroy(*root);
  driver.Step();
  // The test still holds the record after the counters are gone, so a leftover subscription would
  // call into a destroyed object.
  EXPECT_EQ(record->StateUpdate.SubscriberCount(), 0u);
  EXPECT_EQ(progress().ProgressUpdate.SubscriberCount(), 0u);
  record->SetScore(5);  // must not touch freed labels
}

}  // namespace
}  // namespace numbricks
