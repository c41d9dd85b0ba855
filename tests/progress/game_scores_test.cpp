// The scores a game keeps beside its record: the ten best finished games in
// order, the counts of games and moves, and how they read back from the
// store, damaged values included.

#include "progress/game_scores.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "progress/record_text.h"
#include "progress/score_keeper.h"
#include "progress/scores_text.h"
#include "progress/user_progress.h"

namespace numbricks {
namespace {

// Drops the dates and largest numbers and keeps the order Best() gives, so a case can state the
// expected list as plain numbers.
std::vector<int> ScoresOf(const GameScores& scores) {
  std::vector<int> kept;
  for (const ScoreEntry& entry : scores.Best()) kept.push_back(entry.score);
  return kept;
}

// Every case plays its games into new scores and then checks the whole list, but the rank of the
// last game only.
TEST(GameScoresTest, KeepsTheTenBestInOrderAndTellsWhereTheLastOneWent) {
  struct Case {
    const char* what;
    std::vector<int> finished;  // in the order the games ended
    std::vector<int> kept;
    // The zero-based place of the last game in Best(), or nullopt when it was not kept. After {90,
    // 10, 40} the 40 stands between the other two, so its rank is 1.
    std::optional<std::size_t> lastRank;
  };
  // Ties decide two of these cases. A second 50 goes behind the first, at rank 1. When ten games
  // are kept, a 5 that ties with the tenth would come eleventh, so it is dropped and has no rank.
  const Case cases[] = {
      {"one game", {40}, {40}, 0},
      {"a better game goes first", {40, 90}, {90, 40}, 0},
      {"a worse one after", {90, 40, 10}, {90, 40, 10}, 2},
      {"one in between", {90, 10, 40}, {90, 40, 10}, 1},
      {"a tie goes after the older game", {50, 30, 50}, {50, 50, 30}, 1},
      {"a score of 0 is a finished game too", {0}, {0}, 0},
      {"the eleventh best is dropped", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, 0},
      {"a game below ten better ones is not kept", {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 3}, std::vector<int>(10, 9),
       std::nullopt},
      {"a tie with the tenth is not kept", {10, 20, 30, 40, 50, 60, 70, 80, 90, 5, 5}, {90, 80, 70, 60, 50, 40, 30, 20, 10, 5},
       std::nullopt},
      {"a game that makes the ten pushes the tenth out", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 55},
       {100, 90, 80, 70, 60, 55, 50, 40, 30, 20}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameScores scores;
    FinishedGame last;
    // Day and largest number are the same for all games, so two equal scores give equal entries.
    // The list alone could not tell which 50 is the newer one; the rank does. Each round
    // overwrites last, which leaves the final game's result.
    for (int score : c.finished) last = scores.FinishGame(score, "2027-01-02", 0);
    EXPECT_EQ(ScoresOf(scores), c.kept);
    EXPECT_EQ(last.rank, c.lastRank);
    EXPECT_EQ(last.entry.score, c.finished.back()) << "the last game is told even when it is not kept";
    // Games that were not kept count too: eleven finished games leave ten entries but a count of
    // 11.
    EXPECT_EQ(scores.Played(), static_cast<int>(c.finished.size())) << "every finished game counts";
  }
}

// The largest number of an entry is the greater of what CountMove was told during the game and
// what FinishGame is given for the final board.
TEST(GameScoresTest, AGameKeepsItsDayAndTheLargestNumberItReachedAndTheNextStartsAfresh) {
  GameScores scores;
  scores.CountMove(8);
  scores.CountMove(64);
  scores.CountMove(16);  // a large number merged away still counts as reached
  EXPECT_EQ(scores.MovesThisGame(), 3);
  // The final board's 32 is below the 64 counted earlier, so the entry holds 64.
  const FinishedGame first = scores.FinishGame(300, "2027-01-02", 32);
  EXPECT_EQ(first.entry, (ScoreEntry{300, "2027-01-02", 64}));

  scores.CountMove(4);
  EXPECT_EQ(scores.MovesThisGame(), 1) << "the next game counts its own moves";
  // Here the final board wins, 128 against the 4 that was counted. A largest number left over from
  // the first game would not show here, as 64 is also below 128.
  const FinishedGame second = scores.FinishGame(20, "2027-01-03", 128);
  EXPECT_EQ(second.entry, (ScoreEntry{20, "2027-01-03", 128})) << "a board that ends larger than it ever was";
  // Moves() runs on over all games, 3 + 1 = 4, while MovesThisGame() starts again at each finish.
  EXPECT_EQ(scores.Moves(), 4);
  EXPECT_EQ(scores.Played(), 2);
  EXPECT_EQ(scores.Best(), (std::vector<ScoreEntry>{first.entry, second.entry}));
}

TEST(GameScoresTest, TheStoredFormReadsBackWhole) {
  GameScores scores;
  for (int score : {70, 10, 40}) {
    // Gives the games different details, so that values swapped between entries would show: 70
    // gets largest 7 and day 27, 40 gets 4 and day 24, and 10 gets day 21 and the final board's 2,
    // which is above its counted 1.
    scores.CountMove(score / 10);
    scores.FinishGame(score, "2026-12-2" + std::to_string(score / 10), 2);
  }
  // A move after the last finish means the text is taken while a game is under way, not only
  // between games.
  scores.CountMove(512);
  GameScores read;
  ASSERT_EQ(ReadRecordText(scores.ToJson().dump(), read).kind, RecordTextResult::Kind::Read);
  EXPECT_EQ(read, scores);
}

// What is written at every move is the stored form, however the scores changed.
TEST(GameScoresTest, TheTextWrittenIsTheStoredFormAfterEveryChange) {
  using Change = void (*)(GameScores&);
  const struct {
    const char* what;
    Change change;
  } changes[] = {
      {"nothing yet", [](GameScores&) {}},
      {"a move", [](GameScores& s) { s.CountMove(8); }},
      {"a game's end", [](GameScores& s) { s.FinishGame(30, "2027-01-02", 16); }},
      {"another move", [](GameScores& s) { s.CountMove(2); }},
      {"a game ending below it", [](GameScores& s) { s.FinishGame(10, "2027-01-03", 4); }},
      {"a day edited into quotes and bytes that are not UTF-8",
       [](GameScores& s) { s.FinishGame(50, "\"day\"\xff", 4); }},
  };
  GameScores scores;
  // One ScoresText serves all the changes, so whatever it keeps from an earlier call must not
  // leave old text in a later one.
  ScoresText text;
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change(scores);
    // The first three arguments ask for compact text and are spelled out only to reach the last.
    // With the default strict handler dump() throws on the byte 0xff; replace writes the Unicode
    // replacement character instead.
    EXPECT_EQ(text.Of(scores), scores.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
}

class StoredScoresTest : public ::testing::Test {
 protected:
  StoredScoresTest() { runtime.GetLog().SetEcho(false); }

  // Must stay declared before runtime, which is constructed from it and has to be destroyed first.
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
};

// A scores value that cannot be read never stops the game: it is kept under
// a backup key and the game counts from what could be read of it.
TEST_F(StoredScoresTest, ADamagedValueIsBackedUpAndReadsAsWhatCouldBeRead) {
  const std::string key = GameScores::KeyOf("SomeGame");
  struct Case {
    const char* what;
    engine::PreferenceValue stored;
    std::vector<int> kept;
    int played;
    // Tells a loss from a plain tidying: entries that are only out of order or too many are sorted
    // and cut to ten without a backup.
    bool backedUp;
  };
  // A bad part costs only itself. With {"score": "many"} beside a 90, the 90 and the played count
  // of 3 are kept, and the whole value is still backed up. A played count of -4 reads as 0.
  const Case cases[] = {
      {"no JSON", std::string("{\"best\": [{\"score\": 4"), {}, 0, true},
      {"no object", std::string("[1, 2, 3]"), {}, 0, true},
      {"an integer", std::int64_t{7}, {}, 0, true},
      {"the empty text", std::string(""), {}, 0, false},
      {"one entry of the wrong kind",
       std::string(R"({"best": [{"score": 90, "date": "2027-01-01", "largest": 8}, {"score": "many"}], "played": 3})"),
       {90}, 3, true},
      {"a negative count", std::string(R"({"best": [], "played": -4})"), {}, 0, true},
      {"entries out of order and too many",
       std::string(R"({"best": [{"score": 1}, {"score": 2}, {"score": 3}, {"score": 4}, {"score": 5}, {"score": 6},
                         {"score": 7}, {"score": 8}, {"score": 9}, {"score": 10}, {"score": 11}], "played": 11})"),
       {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::MemoryPreferences store;
    // The value has to be in the store before Current(run) is asked for the scores, since this is
    // what they are read from.
    store.Set(key, c.stored);
    engine::Runtime run(store);
    run.GetLog().SetEcho(false);
    GameScores* scores = UserProgress::Current(run).Scores("SomeGame");
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(ScoresOf(*scores), c.kept);
    EXPECT_EQ(scores->Played(), c.played);
    // The backup is compared as a PreferenceValue, so the integer case must come back as an
    // integer and not as text.
    EXPECT_EQ(store.Get(key + ".corrupt"), c.backedUp ? std::optional(c.stored) : std::nullopt);
  }
}

TEST_F(StoredScoresTest, AFinishedGameIsWrittenUnderItsOwnKeyAndTheRecordKeepsItsForm) {
  const std::string record = R"({"score":12,"topScore":40,"field":[]})";
  prefs.SetString("SomeGame", record);
  ScoreKeeper& keeper = runtime.ClassWide<ScoreKeeper>();
  // Pins the day that goes into the entry; otherwise the expected date would depend on when the
  // test runs.
  keeper.FixToday("2027-01-02");
  keeper.CountMove("SomeGame", 16);
  // The final board holds 8, but a move reached 16, so 16 is what the stored entry must show.
  keeper.FinishGame("SomeGame", 12, 8);
  // The record lives under the plain game id and the scores under KeyOf(), so finishing a game
  // must leave the record's text untouched.
  EXPECT_EQ(prefs.GetString("SomeGame"), record);
  const auto stored = nlohmann::json::parse(prefs.GetString(GameScores::KeyOf("SomeGame")));
  EXPECT_EQ(stored["best"], nlohmann::json::parse(R"([{"score":12,"date":"2027-01-02","largest":16}])"));
  EXPECT_EQ(stored["played"], 1);
  EXPECT_EQ(stored["moves"], 1);
  ASSERT_TRUE(keeper.LastFinish());
  EXPECT_EQ(keeper.LastFinish()->gameId, "SomeGame");
  EXPECT_EQ(keeper.LastFinish()->game.rank, std::optional<std::size_t>(0));
}

TEST_F(StoredScoresTest, ARestartCountsTheGameOnlyAfterAMove) {
  ScoreKeeper& keeper = runtime.ClassWide<ScoreKeeper>();
  // No move was counted for this game, so giving up finishes nothing. The same call after one
  // CountMove ends a game with score 6.
  keeper.GiveUp("SomeGame", 0, 4);
  EXPECT_EQ(UserProgress::Current(runtime).Scores("SomeGame")->Played(), 0) << "a board never played is no game";
  keeper.CountMove("SomeGame", 4);
  keeper.GiveUp("SomeGame", 6, 4);
  const GameScores& scores = *UserProgress::Current(runtime).Scores("SomeGame");
  EXPECT_EQ(scores.Played(), 1);
  EXPECT_EQ(ScoresOf(scores), std::vector<int>{6});
}

}  // namespace
}  // namespace numbricks
