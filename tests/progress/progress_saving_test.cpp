// Saving the progress: a refused save is kept and goes out with the next,
// the state of saving is announced when it changes, and a batch reaches the
// store as one transaction.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "progress/user_progress.h"
#include "support/refusing_store.h"

namespace numbricks {
namespace {

using engine::WriteOutcome;
using testing_support::RefusingStore;

// Returns a value only so that it can initialise a member. That runs it between the runtime and
// the progress, before the progress can log anything.
bool Quiet(engine::Runtime& runtime) {
  runtime.GetLog().SetEcho(false);
  return true;
}

class ProgressSaving : public ::testing::Test {
 protected:
  // The fallback can't be mistaken for a record's text, so a key that was never written is told
  // apart from one that holds something.
  std::string Stored(const std::string& key) const { return store.GetString(key, "<absent>"); }
  // Reads the coins from the stored text, not from the progress, so it shows what really reached
  // the store. The 8 is the length of "coins": with its quotes and colon, and stoi stops at the
  // first character after the digits. The result is -1 when no coins are stored yet.
  int StoredCoins() const {
    const std::string text = Stored(UserProgress::kKey);
    const auto at = text.find("\"coins\":");
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + 8));
  }
  int Lines(engine::Log::Level level, const std::string& fragment) {
    int count = 0;
    for (const auto& line : runtime.GetLog().Recent())
      count += line.level == level && line.text.find(fragment) != std::string::npos;
    return count;
  }

  // The order of these four matters: the runtime is built on the store, the log is silenced next,
  // and only then is the progress fetched. Destruction runs the other way, so the store outlives
  // the runtime.
  RefusingStore store;
  engine::Runtime runtime{store};
  bool quiet = Quiet(runtime);
  UserProgress& progress = UserProgress::Current(runtime);
};

// Indexes by the enum's number, so the names must stand in the order of WriteOutcome. They become
// part of test names, where only letters, digits and underscores may be used.
std::string RefusalName(WriteOutcome outcome) {
  const char* names[] = {"Written", "DiskFull", "ReadOnly", "Busy", "Failed"};
  return names[static_cast<int>(outcome)];
}

class ARefusedSave : public ProgressSaving, public ::testing::WithParamInterface<WriteOutcome> {};

TEST_P(ARefusedSave, IsKeptSaidOnceAndGoesOutWithTheNextSave) {
  const WriteOutcome refusal = GetParam();
  int statusChanges = 0;
  auto watch = progress.SaveStatusUpdate.Subscribe([&] { ++statusChanges; });
  auto record = std::make_shared<GameState>();
  // Hands the record over without writing it: its key is still absent further down, and only
  // SaveGameState asks for it to be stored.
  progress.SetGameState("Lines", record);
  // A save that succeeds first, so that the later check can tell the last accepted state, 1, from
  // an empty store.
  progress.SetCoins(1);
  ASSERT_EQ(StoredCoins(), 1);

  store.refuse = refusal;
  // Three saves follow, and each is refused: coins 2, the Lines record and coins 3. That gives
  // three refusals, but one status change and one error line, because only the step from working
  // to failing is announced.
  progress.SetCoins(2);
  record->SetScore(40);
  progress.SaveGameState("Lines");
  progress.SetCoins(3);
  EXPECT_EQ(StoredCoins(), 1) << "the store refused, so it holds the last state it took";
  EXPECT_EQ(Stored("Lines"), "<absent>");
  EXPECT_EQ(progress.Coins(), 3) << "the game plays on with its state";
  EXPECT_EQ(progress.SaveProblem(), refusal);
  EXPECT_EQ(statusChanges, 1) << "the failure is announced once, not at every save";
  EXPECT_EQ(Lines(engine::Log::Level::Error, engine::DescribeWriteProblem(refusal)), 1);
  EXPECT_EQ(store.Refusals(), 3) << "every save tried the store again";

  // The store takes writes again: the next save, of anything, brings all.
  store.refuse = WriteOutcome::Written;
  const int transactions = store.Transactions();
  // The theme has nothing to do with what waits. Saving it must carry along the newest coins, 3,
  // and the Lines record in the same transaction.
  progress.SetCurrentThemeId("Ocean");
  EXPECT_EQ(store.Transactions(), transactions + 1) << "one transaction for everything that waited";
  EXPECT_EQ(StoredCoins(), 3);
  EXPECT_EQ(Stored("Lines"), R"({"score":40,"topScore":40,"field":[]})");
  EXPECT_EQ(progress.SaveProblem(), WriteOutcome::Written);
  EXPECT_EQ(statusChanges, 2) << "saving again is announced too";
}

// Written is left out because it is no refusal; setting it as the store's refusal means that
// writes are accepted.
INSTANTIATE_TEST_SUITE_P(EveryRefusal, ARefusedSave,
                         ::testing::Values(WriteOutcome::DiskFull, WriteOutcome::ReadOnly, WriteOutcome::Busy,
                                           WriteOutcome::Failed),
                         [](const auto& info) { return RefusalName(info.param); });

TEST_F(ProgressSaving, SavingWhatWaitsAtQuitIsTheLastTry) {
  store.refuse = WriteOutcome::DiskFull;
  progress.SetCoins(8);
  EXPECT_EQ(progress.SaveUnsaved(), WriteOutcome::DiskFull) << "still refused: the caller says so";
  store.refuse = WriteOutcome::Written;
  // No setter runs between the two tries, so the 8 that arrives can only be the coins kept from
  // the refused save.
  EXPECT_EQ(progress.SaveUnsaved(), WriteOutcome::Written);
  EXPECT_EQ(StoredCoins(), 8);
  const int transactions = store.Transactions();
  EXPECT_EQ(progress.SaveUnsaved(), WriteOutcome::Written);
  EXPECT_EQ(store.Transactions(), transactions) << "nothing waits, nothing is written";
}

TEST_F(ProgressSaving, ARecordThatIsNotSavedYetIsWhatTheGameReadsBack) {
  // A counter cached the plain kind; the game's own kind is re-read by id,
  // and must get what the game wrote, not the store's older text or none.
  auto plain = std::make_shared<GameState>();
  // The cached record is a plain GameState, so a request for GameStateBlocks can't be given that
  // object. The store took nothing either, which leaves the text waiting to be saved as the only
  // source of the 9.
  plain->SetScore(9);
  progress.SetGameState("Blocks", plain);
  store.refuse = WriteOutcome::Busy;
  progress.SaveGameState("Blocks");
  auto blocks = progress.GetGameState<GameStateBlocks>("Blocks");
  ASSERT_NE(blocks, nullptr);
  EXPECT_EQ(blocks->Score(), 9);
}

TEST_F(ProgressSaving, ABatchReachesTheStoreInOneTransactionWhenTheOutermostEnds) {
  auto record = std::make_shared<GameState>();
  progress.SetGameState("Lines", record);
  std::vector<int> coinsSeen;
  // Notes the coins at every update. The batch holds back only the store, so both 1 and 2 are
  // heard before anything is written.
  auto watch = progress.ProgressUpdate.Subscribe([&] { coinsSeen.push_back(progress.Coins()); });
  const int transactions = store.Transactions();
  {
    SaveBatch move = progress.BeginBatch();
    EXPECT_TRUE(move.IsOpen());
    progress.SetCoins(1);
    record->SetScore(16);
    {
      // A game-over step of its own joins the move's batch.
      SaveBatch gameOver = progress.BeginBatch();
      record->SetField({});
      progress.SaveGameState("Lines");
      progress.SetCoins(2);
    }
    EXPECT_EQ(store.Transactions(), transactions) << "nothing is written before the outermost batch ends";
    EXPECT_EQ(StoredCoins(), -1);
    EXPECT_EQ(coinsSeen, (std::vector<int>{1, 2})) << "listeners hear every change at once";
  }
  EXPECT_EQ(store.Transactions(), transactions + 1);
  // Only the final state is written: coins 2 without a trace of the 1, and the record with its
  // score of 16 and the board already emptied.
  EXPECT_EQ(StoredCoins(), 2);
  EXPECT_EQ(Stored("Lines"), R"({"score":16,"topScore":16,"field":[]})");
}

TEST_F(ProgressSaving, ABatchEndsOnceWhetherEndedMovedOrReplaced) {
  SaveBatch first = progress.BeginBatch();
  progress.SetCoins(1);
  SaveBatch moved = std::move(first);
  // Uses the moved-from batch on purpose. If End() still counted here, the batch now held by moved
  // would close early and the coins would be stored one step too soon.
  first.End();  // the moved-from batch is not open
  EXPECT_FALSE(first.IsOpen());
  EXPECT_EQ(StoredCoins(), -1);
  moved.End();
  EXPECT_EQ(StoredCoins(), 1);
  moved.End();  // twice is once

  SaveBatch held = progress.BeginBatch();
  progress.SetCoins(2);
  // The new batch begins while the held one is open, so it joins it: ending
  // the held one writes nothing yet.
  held = progress.BeginBatch();
  EXPECT_TRUE(held.IsOpen());
  EXPECT_EQ(StoredCoins(), 1);
  progress.SetCoins(3);
  // Assigning an empty batch ends the one held before. It is now the outermost, so this writes 3;
  // the 2 set earlier never reaches the store.
  held = SaveBatch();
  EXPECT_FALSE(held.IsOpen());
  EXPECT_EQ(StoredCoins(), 3);
}

TEST_F(ProgressSaving, ARefusedBatchIsRetriedWhole) {
  auto record = std::make_shared<GameState>();
  progress.SetGameState("Lines", record);
  store.refuse = WriteOutcome::DiskFull;
  {
    SaveBatch move = progress.BeginBatch();
    progress.SetCoins(5);
    record->SetScore(20);
    progress.SaveGameState("Lines");
  }
  // Neither part may be in the store after the refusal, and the single retry below must bring
  // both.
  EXPECT_EQ(StoredCoins(), -1);
  EXPECT_EQ(Stored("Lines"), "<absent>");
  store.refuse = WriteOutcome::Written;
  EXPECT_EQ(progress.SaveUnsaved(), WriteOutcome::Written);
  EXPECT_EQ(StoredCoins(), 5);
  EXPECT_EQ(Stored("Lines"), R"({"score":20,"topScore":20,"field":[]})");
}

TEST(ProgressSavingLifetime, ABatchThatOutlivesItsRuntimeEndsWithoutWriting) {
  RefusingStore store;
  // Declared outside the inner block so that it is destroyed after the runtime. It must then find
  // its progress gone and do nothing, which is why the coins set to 4 never cause a transaction.
  SaveBatch late;
  {
    engine::Runtime runtime(store);
    runtime.GetLog().SetEcho(false);
    late = UserProgress::Current(runtime).BeginBatch();
    UserProgress::Current(runtime).SetCoins(4);
  }
  EXPECT_FALSE(late.IsOpen());
  late.End();
  EXPECT_EQ(store.Transactions(), 0);
}

TEST(ProgressSavingLifetime, ARecoveredStoreIsToldOnce) {
  RefusingStore store;
  store.recovered = true;
  engine::Runtime runtime(store);
  runtime.GetLog().SetEcho(false);
  // Taking the notice clears it, so the second call on the same runtime gives false.
  EXPECT_TRUE(UserProgress::Current(runtime).TakeRecoveryNotice());
  EXPECT_FALSE(UserProgress::Current(runtime).TakeRecoveryNotice());

  RefusingStore sound;
  engine::Runtime other(sound);
  other.GetLog().SetEcho(false);
  EXPECT_FALSE(UserProgress::Current(other).TakeRecoveryNotice());
}

TEST(ProgressSavingLifetime, TheStartUpLineShowsARecordShortenedAndEscaped) {
  engine::MemoryPreferences prefs;
  // A raw line break and a terminal's clear-screen sequence stand near the start, so they fall in
  // the part that is shown, and 5000 more characters force the shortening.
  const std::string stored = "{\"coins\":1,\"junk\":\"\n\x1b[2J" + std::string(5000, 'x') + "\"}";
  prefs.SetString(UserProgress::kKey, stored);
  engine::Runtime runtime(prefs);
  runtime.GetLog().SetEcho(false);
  // Called for its effect: the first request creates the progress, which reads the record and logs
  // the line looked for below.
  UserProgress::Current(runtime);
  const auto& lines = runtime.GetLog().Recent();
  auto line = std::find_if(lines.begin(), lines.end(),
                           [](const auto& l) { return l.text.rfind("UserProgress : ", 0) == 0; });
  ASSERT_NE(line, lines.end());
  EXPECT_LT(line->text.size(), 700u);
  EXPECT_NE(line->text.find("\\n\\x1b[2J"), std::string::npos) << line->text;
  // The size given is that of the whole stored text, so the log still tells how much was cut.
  EXPECT_NE(line->text.find("(" + std::to_string(stored.size()) + " bytes)"), std::string::npos) << line->text;
  EXPECT_EQ(line->text.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace numbricks
