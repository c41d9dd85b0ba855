/*
 * Exercises how the player's progress and the per-game records are loaded, changed, saved and
 * rescued from damage, using in-memory stores. A typical test plants text in the store, takes the
 * progress through UserProgress::Current, and compares getters, stored text and logged errors.
 * Order matters: the progress text must be planted before the first access, while a game record is
 * read when it is asked for. Damaged text is copied to a ".corrupt" key and what still reads is
 * kept; a failed read instead leaves the stored text alone until the store answers again.
 */
#include "progress/user_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "support/refusing_store.h"

namespace numbricks {
namespace {

using namespace std::string_literals;

class UserProgressTest : public ::testing::Test {
 protected:
  UserProgressTest() { runtime.GetLog().SetEcho(false); }

  // The fallback text tells a missing key apart from a key that holds empty text, a difference the
  // test of a saved null record depends on.
  std::string Stored(const std::string& key) const { return prefs.GetString(key, "<absent>"); }
  int ErrorLines() {
    int count = 0;
    // The comparison adds 1 for an error line and 0 for any other level.
    for (const auto& line : runtime.GetLog().Recent()) count += line.level == engine::Log::Level::Error;
    return count;
  }

  // Must stay declared before runtime: members are built in declaration order and destroyed in
  // reverse, so the store exists for as long as the runtime built on it.
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
};

TEST_F(UserProgressTest, FirstRunStartsEmptyAndLogsTheDefaultText) {
  auto& progress = UserProgress::Current(runtime);
  EXPECT_TRUE(runtime.GetLog().Contains("UserProgress : {}"));
  EXPECT_EQ(progress.Coins(), 0);
  EXPECT_TRUE(progress.PurchasedItems().empty());
  EXPECT_FALSE(progress.IsItemPurchased("no_ads"));
  EXPECT_EQ(progress.GetItemPurchaseProgress("anything"), 0);
  EXPECT_EQ(progress.CurrentGameId(), "");
  EXPECT_EQ(progress.CurrentThemeId(), "");
  EXPECT_EQ(ErrorLines(), 0);
  EXPECT_FALSE(prefs.HasKey(UserProgress::kKey));  // loading writes nothing
}

TEST_F(UserProgressTest, LoadsOnceAndOnlyFromTheFirstAccess) {
  prefs.SetString("UserProgress", R"({"coins":4})");
  auto& first = UserProgress::Current(runtime);
  // This write goes behind the progress object's back. Coins still reads 4 below, so a later
  // Current call hands out the loaded instance without reading the store again.
  prefs.SetString("UserProgress", R"({"coins":99})");
  EXPECT_EQ(&UserProgress::Current(runtime), &first);
  EXPECT_EQ(UserProgress::Current(runtime).Coins(), 4);
}

TEST_F(UserProgressTest, EachRuntimeHasItsOwnInstance) {
  auto& outer = UserProgress::Current(runtime);
  outer.SetCoins(3);
  {
    // The inner scope destroys the second runtime before the last check, which shows that its end
    // leaves the outer runtime's instance in place.
    engine::MemoryPreferences otherPrefs;
    engine::Runtime other(otherPrefs);
    other.GetLog().SetEcho(false);
    EXPECT_NE(&UserProgress::Current(other), &outer);
    EXPECT_EQ(UserProgress::Current(other).Coins(), 0);
  }
  EXPECT_EQ(&UserProgress::Current(runtime), &outer);
}

TEST_F(UserProgressTest, ReadsStoredMembersKeepsCreationValuesForMissingOnes) {
  // The text has a member the record does not know and lacks currentThemeId. Neither counts as
  // damage: the first is skipped, the second keeps its creation value, and no error is logged.
  prefs.SetString("UserProgress",
                  R"({"coins":12,"purchasedItems":["Lines","no_ads"],"purchaseInProgress":[{"item":"Ocean","value":2}],)"
                  R"("unknown":[1,{"a":2}],"currentGameId":"Blocks"})");
  auto& progress = UserProgress::Current(runtime);
  EXPECT_EQ(progress.Coins(), 12);
  EXPECT_TRUE(progress.IsItemPurchased("no_ads"));
  EXPECT_EQ(progress.GetItemPurchaseProgress("Ocean"), 2);
  EXPECT_EQ(progress.CurrentGameId(), "Blocks");
  EXPECT_EQ(progress.CurrentThemeId(), "");
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(UserProgressTest, EveryChangeWritesThenAnnouncesEvenWhenTheValueIsTheSame) {
  auto& progress = UserProgress::Current(runtime);
  std::vector<std::string> seenByListener;
  // The listener copies the stored text at the moment it is called. If the announcement came
  // before the write, it would capture the text of the previous change and the comparison below
  // would fail.
  auto connection = progress.ProgressUpdate.Subscribe([&] { seenByListener.push_back(Stored("UserProgress")); });

  struct Change {
    const char* name;
    std::function<void()> apply;
    std::string stored;
  };
  // The rows build on one another: each expected text also holds the results of the rows before
  // it, so reordering them breaks the test. The first row sets coins to 0, the value they already
  // have, and still expects a write and an announcement.
  const Change changes[] = {
      {"coins", [&] { progress.SetCoins(0); },
       R"({"coins":0,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":"","currentThemeId":""})"},
      {"game id", [&] { progress.SetCurrentGameId("Lines"); },
       R"({"coins":0,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":"Lines","currentThemeId":""})"},
      {"theme id", [&] { progress.SetCurrentThemeId("Ocean"); },
       R"({"coins":0,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":"Lines","currentThemeId":"Ocean"})"},
      {"purchase", [&] { progress.OnItemPurchased("no_ads"); },
       R"({"coins":0,"purchasedItems":["no_ads"],"purchaseInProgress":[],"currentGameId":"Lines","currentThemeId":"Ocean"})"},
      {"ads watched", [&] { progress.SetItemPurchaseProgress("Forest", 1); },
       R"({"coins":0,"purchasedItems":["no_ads"],"purchaseInProgress":[{"item":"Forest","value":1}],"currentGameId":"Lines","currentThemeId":"Ocean"})"},
  };
  for (const auto& change : changes) {
    int writesBefore = prefs.WriteCount();
    auto raisedBefore = seenByListener.size();
    change.apply();
    EXPECT_EQ(prefs.WriteCount(), writesBefore + 1) << change.name;
    // Has to be an ASSERT: with no announcement the vector could be empty, and back() on the next
    // line would be undefined.
    ASSERT_EQ(seenByListener.size(), raisedBefore + 1) << change.name;
    EXPECT_EQ(seenByListener.back(), change.stored) << change.name << ": the listener saw the stored state";
  }

  auto raisedBefore = seenByListener.size();
  progress.SetCoins(9);
  progress.Save();  // writes, announces nothing
  // One announcement for two calls: SetCoins raises it, Save does not.
  EXPECT_EQ(seenByListener.size(), raisedBefore + 1);
}

TEST_F(UserProgressTest, BuyingAnOwnedItemAppendsItAgainAndKeepsItsAdCount) {
  auto& progress = UserProgress::Current(runtime);
  progress.SetItemPurchaseProgress("Ocean", 3);
  progress.OnItemPurchased("Ocean");
  progress.OnItemPurchased("Ocean");
  // Purchases form a list, not a set, so buying twice stores the id twice. Code that counts
  // entries cannot take the size as the number of distinct items.
  EXPECT_EQ(progress.PurchasedItems(), (std::vector<std::string>{"Ocean", "Ocean"}));
  EXPECT_TRUE(progress.IsItemPurchased("Ocean"));
  EXPECT_FALSE(progress.IsItemPurchased("ocean"));  // ordinal comparison
  EXPECT_EQ(progress.GetItemPurchaseProgress("Ocean"), 3);
}

TEST_F(UserProgressTest, UpdatingAnAdCountMovesItsOnlyEntryToTheEnd) {
  // The stored list names "a" twice, with 1 and 3. Reading takes the first match, while setting
  // "a" to 5 removes both entries and appends one, so a1, b2, a3, c4 becomes b2, c4, a5.
  prefs.SetString("UserProgress",
                  R"({"purchaseInProgress":[{"item":"a","value":1},{"item":"b","value":2},{"item":"a","value":3},)"
                  R"({"item":"c","value":4}]})");
  auto& progress = UserProgress::Current(runtime);
  EXPECT_EQ(progress.GetItemPurchaseProgress("a"), 1);  // the first entry wins
  progress.SetItemPurchaseProgress("a", 5);
  EXPECT_EQ(progress.PurchaseInProgress(),
            (std::vector<PurchaseProgress>{{"b", 2}, {"c", 4}, {"a", 5}}));
  EXPECT_EQ(progress.GetItemPurchaseProgress("a"), 5);
  // An item without an entry reads as 0, the same as one whose count is 0.
  EXPECT_EQ(progress.GetItemPurchaseProgress("d"), 0);
}

TEST_F(UserProgressTest, GameRecordsAreSharedWrittenOnlyOnSaveAndNeverWithTheProgress) {
  auto& progress = UserProgress::Current(runtime);
  // With nothing cached and nothing stored the answer is null; the caller has to create a record
  // and register it.
  EXPECT_EQ(progress.GetGameState<GameState>("Lines"), nullptr);

  auto created = std::make_shared<GameState>();
  int writes = prefs.WriteCount();
  progress.SetGameState("Lines", created);
  EXPECT_EQ(prefs.WriteCount(), writes);  // registering writes nothing

  // Both requests return the registered object itself, not copies. That is why the score set
  // through one pointer is seen through the other without any save in between.
  auto game = progress.GetGameState<GameState>("Lines");
  auto counter = progress.GetGameState<GameState>("Lines");
  EXPECT_EQ(game, created);
  EXPECT_EQ(counter, created);
  game->SetScore(30);
  EXPECT_EQ(counter->Score(), 30);

  progress.SaveGameState("Lines");
  // Only SetScore was called, yet topScore is 30 too: a score above the best one raises it.
  EXPECT_EQ(Stored("Lines"), R"({"score":30,"topScore":30,"field":[]})");
  EXPECT_FALSE(prefs.HasKey("UserProgress"));

  writes = prefs.WriteCount();
  // An id that was never registered or read has nothing to save, so the call neither writes nor
  // creates a key.
  progress.SaveGameState("NeverCached");
  EXPECT_EQ(prefs.WriteCount(), writes);
  EXPECT_FALSE(prefs.HasKey("NeverCached"));
}

TEST_F(UserProgressTest, EmptyIdNamesNoRecord) {
  // A readable record is planted under the empty key, so the null below shows that the id itself
  // is turned away, not that nothing was found. The unchanged text at the end shows that saving is
  // turned away as well.
  prefs.SetString("", R"({"score":1})");
  auto& progress = UserProgress::Current(runtime);
  progress.SetGameState("", std::make_shared<GameState>());
  EXPECT_EQ(progress.GetGameState<GameState>(""), nullptr);
  int writes = prefs.WriteCount();
  progress.SaveGameState("");
  EXPECT_EQ(prefs.WriteCount(), writes);
  EXPECT_EQ(Stored(""), R"({"score":1})");
}

TEST_F(UserProgressTest, AStoredRecordReadAsThePlainKindIsReplacedByTheGamesKind) {
  prefs.SetString("Blocks", R"({"score":5,"topScore":9,"field":[1,0],"figures":[2,-1],"figureRotations":[90,0]})");
  auto& progress = UserProgress::Current(runtime);

  // This caches a plain GameState. It cannot serve the later request for GameStateBlocks, so that
  // request reads the stored text again and its result takes the plain object's place in the
  // cache.
  auto plain = progress.GetGameState<GameState>("Blocks");  // a counter, before the game starts
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<GameStateBlocks>(plain), nullptr);

  auto blocks = progress.GetGameState<GameStateBlocks>("Blocks");
  ASSERT_NE(blocks, nullptr);
  // The cast brings both pointers to the same type for the comparison. They differ, so whoever
  // still holds the earlier pointer has an object that the cache no longer hands out, and must ask
  // again to share changes.
  EXPECT_NE(std::static_pointer_cast<GameState>(blocks), plain);
  EXPECT_EQ(blocks->GetFigures(), (std::vector<int>{2, -1}));
  EXPECT_EQ(blocks->TopScore(), 9);

  // The derived instance now serves requests of the plain kind too.
  EXPECT_EQ(progress.GetGameState<GameState>("Blocks"), blocks);
}

TEST_F(UserProgressTest, NoStoredKeyLeavesACachedRecordOfAnotherKindInPlace) {
  auto& progress = UserProgress::Current(runtime);
  auto plain = std::make_shared<GameState>();
  progress.SetGameState("Falling", plain);
  // The cached record is of the wrong kind and there is no stored text to build the right one
  // from. The request gives null and must not evict the cached record, or its unsaved state would
  // be lost.
  EXPECT_EQ(progress.GetGameState<GameStateFallingBricks>("Falling"), nullptr);
  EXPECT_EQ(progress.GetGameState<GameState>("Falling"), plain);
}

TEST_F(UserProgressTest, ACachedNoneIsSavedAsEmptyTextWhichReadsBackAsNone) {
  auto& progress = UserProgress::Current(runtime);
  // Null is a valid value to register: it means the game has no record, and saving it empties the
  // stored text instead of skipping the write.
  progress.SetGameState("TapMerge", nullptr);
  progress.SaveGameState("TapMerge");
  EXPECT_EQ(Stored("TapMerge"), "");
  EXPECT_EQ(progress.GetGameState<GameState>("TapMerge"), nullptr);
  EXPECT_EQ(ErrorLines(), 0);  // an emptied record is not damage
  EXPECT_FALSE(prefs.HasKey("TapMerge.corrupt"));
}

// Texts under "UserProgress" that cannot be the record, whatever the reason.
const engine::PreferenceValue kUnreadableProgress[] = {
    engine::PreferenceValue{"{\"coins\":12,"s},
    engine::PreferenceValue{"\x01\x02 binary junk"s},
    engine::PreferenceValue{"[1,2]"s},
    engine::PreferenceValue{R"({"coins":"twelve"})"s},
    engine::PreferenceValue{R"({"purchaseInProgress":[{"item":7,"value":1}]})"s},
    engine::PreferenceValue{R"({"purchasedItems":"Lines"})"s},
    engine::PreferenceValue{std::int64_t{42}},
};

TEST(UserProgressDamage, UnreadableProgressIsBackedUpLoggedOnceAndReplacedByDefaults) {
  for (const auto& bad : kUnreadableProgress) {
    // The progress instance belongs to its runtime and loads once, so each bad value needs a store
    // and a runtime of its own.
    engine::MemoryPreferences prefs;
    engine::Runtime runtime(prefs);
    runtime.GetLog().SetEcho(false);
    // Set keeps the value's type. The integer case must therefore come back from the backup key as
    // an integer, not as its text.
    prefs.Set("UserProgress", bad);
    std::string label = std::holds_alternative<std::string>(bad) ? std::get<std::string>(bad) : "integer";

    auto& progress = UserProgress::Current(runtime);
    EXPECT_EQ(progress.Coins(), 0) << label;
    EXPECT_TRUE(progress.PurchaseInProgress().empty()) << label;
    int errors = 0;
    for (const auto& line : runtime.GetLog().Recent()) {
      if (line.level != engine::Log::Level::Error) continue;
      ++errors;
      // The closing quote is part of the search. Without it the name of the backup key would
      // satisfy this check too, and a message that left out the damaged key would pass.
      EXPECT_NE(line.text.find("'UserProgress'"), std::string::npos) << line.text;
      EXPECT_NE(line.text.find("'UserProgress.corrupt'"), std::string::npos) << line.text;
    }
    EXPECT_EQ(errors, 1) << label;
    EXPECT_EQ(prefs.Get("UserProgress.corrupt"), bad) << label;

    progress.SetCoins(5);  // the next write replaces the original, the copy stays
    EXPECT_EQ(prefs.Get("UserProgress.corrupt"), bad) << label;
    // A result of 0 from find means that the stored text starts with the new coins.
    EXPECT_EQ(prefs.GetString("UserProgress").find(R"({"coins":5)"), 0u) << label;
  }
}

// A record with one bad member keeps the rest: the best score of 90 stays
// on the counters and in the store; the original text is backed up before
// the mended record is saved over it.
TEST_F(UserProgressTest, AGameRecordWithOneBadMemberKeepsTheOthersAndIsBackedUp) {
  // The score is a quoted string, so it alone falls back to 0. The best score is kept as stored
  // and not derived again from the score.
  const std::string bad = R"({"score":"208","topScore":90,"field":[2,0,4,8]})";
  prefs.SetString("Lines", bad);
  auto& progress = UserProgress::Current(runtime);
  auto record = progress.GetGameState<GameState>("Lines");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->TopScore(), 90);
  EXPECT_EQ(record->GetField(), (std::vector<int>{2, 0, 4, 8}));
  EXPECT_EQ(Stored("Lines.corrupt"), bad);
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(runtime.GetLog().Contains("member 'score' is not a 32-bit integer"));
  progress.SaveGameState("Lines");
  // Saving puts the mended record over the damaged one, with 0 for the unreadable score. The
  // original text then survives only under the backup key.
  EXPECT_EQ(Stored("Lines"), R"({"score":0,"topScore":90,"field":[2,0,4,8]})");
  EXPECT_EQ(Stored("Lines.corrupt"), bad);
}

TEST(UserProgressDamage, AProgressRecordKeepsEveryMemberThatReadsAndMendsWhatNoPlayMakes) {
  // Each row gives a damaged text and what must remain of it. A member of the wrong type falls
  // back to its default and a negative number becomes 0. In the purchase list, an entry without a
  // usable item name is dropped, but one with only a bad value stays with 0, as "Sea" does.
  const struct {
    std::string text;
    int coins;
    std::vector<std::string> items;
    std::vector<std::pair<std::string, int>> progress;
  } cases[] = {
      {R"({"coins":777,"purchasedItems":"no_ads"})", 777, {}, {}},
      {R"({"coins":"777","purchasedItems":["no_ads"]})", 0, {"no_ads"}, {}},
      {R"({"coins":-40,"purchasedItems":["no_ads"]})", 0, {"no_ads"}, {}},
      {R"({"coins":3,"purchaseInProgress":[{"item":7,"value":1},{"item":"Night","value":2},5]})", 3, {}, {{"Night", 2}}},
      {R"({"coins":3,"purchaseInProgress":[{"item":"Night","value":-2},{"item":"Sea","value":"x"}]})", 3, {},
       {{"Night", 0}, {"Sea", 0}}},
  };
  for (const auto& c : cases) {
    engine::MemoryPreferences prefs;
    engine::Runtime runtime(prefs);
    runtime.GetLog().SetEcho(false);
    prefs.SetString("UserProgress", c.text);
    auto& progress = UserProgress::Current(runtime);
    EXPECT_EQ(progress.Coins(), c.coins) << c.text;
    EXPECT_EQ(progress.PurchasedItems(), c.items) << c.text;
    std::vector<std::pair<std::string, int>> entries;
    // The entries are copied into pairs so that they can be compared with the table's plain values
    // in one step.
    for (const auto& entry : progress.PurchaseInProgress()) entries.emplace_back(entry.item, entry.value);
    EXPECT_EQ(entries, c.progress) << c.text;
    // The backup holds the whole original text, even where a single member was bad.
    EXPECT_EQ(prefs.GetString("UserProgress.corrupt"), c.text);
  }
}

TEST_F(UserProgressTest, AnOlderBackupIsNeverOverwritten) {
  // The first two backup names are taken, so the search goes on to the next free number. The first
  // backup has no number and the second ends in ".2", hence ".3" here.
  prefs.SetString("UserProgress.corrupt", "first damage");
  prefs.SetString("UserProgress.corrupt.2", "second damage");
  prefs.SetString("UserProgress", "third damage");
  UserProgress::Current(runtime);
  EXPECT_EQ(Stored("UserProgress.corrupt"), "first damage");
  EXPECT_EQ(Stored("UserProgress.corrupt.2"), "second damage");
  EXPECT_EQ(Stored("UserProgress.corrupt.3"), "third damage");
  EXPECT_TRUE(runtime.GetLog().Contains("'UserProgress.corrupt.3'"));
}

TEST_F(UserProgressTest, EmptyProgressTextStartsFromDefaultsWithAnErrorButNoBackup) {
  prefs.SetString("UserProgress", "");
  auto& progress = UserProgress::Current(runtime);
  EXPECT_EQ(progress.Coins(), 0);
  // Unlike an emptied game record, which reads as none without complaint, empty progress text is
  // logged as an error. There is nothing in it to preserve, so no backup key appears.
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(runtime.GetLog().Contains("'UserProgress' is empty"));
  EXPECT_FALSE(prefs.HasKey("UserProgress.corrupt"));
  progress.SetCoins(1);
  EXPECT_EQ(UserProgress::Current(runtime).Coins(), 1);
}

TEST_F(UserProgressTest, AnUnreadableGameRecordIsBackedUpAndTheGameStartsFresh) {
  // A text cut off halfway, an array and a bare number. None is an object, so no member can be
  // rescued and the whole record reads as null.
  const char* badRecords[] = {"{\"score\":3,\"field\":[1,2", R"([{"score":3,"field":"1,2"}])", "7"};
  auto& progress = UserProgress::Current(runtime);
  int game = 0;
  for (const char* bad : badRecords) {
    // A new id for every text keeps the cached record and the backup of one round out of the next.
    std::string id = "Game" + std::to_string(game++);
    prefs.SetString(id, bad);
    // The log keeps its lines from round to round, so the errors are measured as a difference.
    int errorsBefore = ErrorLines();

    EXPECT_EQ(progress.GetGameState<GameState>(id), nullptr) << bad;
    EXPECT_EQ(ErrorLines(), errorsBefore + 1) << bad;
    EXPECT_TRUE(runtime.GetLog().Contains("'" + id + "'")) << bad;
    EXPECT_EQ(Stored(id + ".corrupt"), bad);

    // What the game does next: a fresh record, registered and saved.
    auto fresh = std::make_shared<GameState>();
    progress.SetGameState(id, fresh);
    EXPECT_EQ(progress.GetGameState<GameState>(id), fresh);
    progress.SaveGameState(id);
    EXPECT_EQ(Stored(id), R"({"score":0,"topScore":0,"field":[]})");
    EXPECT_EQ(Stored(id + ".corrupt"), bad);
  }
  // Damage in game records stays with those records: the progress has its values and gets no
  // backup.
  EXPECT_EQ(progress.Coins(), 0);
  EXPECT_FALSE(prefs.HasKey("UserProgress.corrupt"));
}

TEST_F(UserProgressTest, ReadingTheSameDamagedRecordAgainKeepsOneCopyAndOneLogLine) {
  prefs.SetString("Lines", "not json");
  auto& progress = UserProgress::Current(runtime);
  const int errorsBefore = ErrorLines();
  // The game and both score counters read the record at every start.
  for (int reader = 0; reader < 3; ++reader) EXPECT_EQ(progress.GetGameState<GameState>("Lines"), nullptr);
  // The readers ask three times for the same damaged text. Without a check for damage already
  // reported, each read would add an error line and another numbered copy.
  EXPECT_EQ(ErrorLines(), errorsBefore + 1);
  EXPECT_EQ(Stored("Lines.corrupt"), "not json");
  EXPECT_FALSE(prefs.HasKey("Lines.corrupt.2"));

  // Damage of another kind under the same key is news again.
  prefs.SetString("Lines", "[1]");
  EXPECT_EQ(progress.GetGameState<GameState>("Lines"), nullptr);
  EXPECT_EQ(ErrorLines(), errorsBefore + 2);
}

// Readers that know nothing of a game's own members (the restart button, the
// score counters) ask for the plain record; with the id's kind registered
// they get the whole record, and writing it back keeps every member.
TEST_F(UserProgressTest, AReaderOfThePlainKindReadsAndWritesTheRegisteredKindWhole) {
  const std::string stored =
      R"({"score":12,"topScore":40,"field":[2,0,4,0],"currentBrick":{"x":1,"y":1},"nextBrick":8})";
  prefs.SetString("FallingBricks", stored);
  auto& progress = UserProgress::Current(runtime);
  // A counter that read the record before the kind was known.
  ASSERT_NE(progress.GetGameState<GameState>("FallingBricks"), nullptr);
  // The kind is registered after a plain read has already cached a GameState. The next plain
  // request must still return a GameStateFallingBricks, so the registration has to win over what
  // is cached.
  progress.SetRecordKind("FallingBricks", RecordKindOf<GameStateFallingBricks>());

  auto plain = progress.GetGameState<GameState>("FallingBricks");
  ASSERT_NE(plain, nullptr);
  auto whole = std::dynamic_pointer_cast<GameStateFallingBricks>(plain);
  ASSERT_NE(whole, nullptr) << "the plain reader was handed a record without the game's members";
  EXPECT_EQ(progress.GetGameState<GameStateFallingBricks>("FallingBricks"), whole) << "one instance for every reader";

  // What the restart button does.
  plain->SetField({});
  progress.SaveGameState("FallingBricks");
  // Only the field is emptied. Saving a plain GameState here would have dropped currentBrick and
  // nextBrick from the store.
  EXPECT_EQ(Stored("FallingBricks"),
            R"({"score":12,"topScore":40,"field":[],"currentBrick":{"x":1,"y":1},"nextBrick":8})");
}

}  // namespace
// A read that fails is not an empty save: the game plays a stand-in board
// while the stored record stays as it was, the notice shows, and once the
// store can be read the stored record is the one kept.
TEST(UserProgressReadFailure, AGameRecordThatCannotBeReadIsNeverSavedOver) {
  testing_support::RefusingStore store;
  const std::string saved = R"({"score":208,"topScore":208,"field":[2,4,8,2,4,8,2,4,8,2,4,8]})";
  store.SetString("Lines", saved);
  engine::Runtime runtime(store);
  runtime.GetLog().SetEcho(false);
  auto& progress = UserProgress::Current(runtime);

  // Reads start failing after the progress itself was loaded, so only the game record is affected.
  store.failReads = true;
  EXPECT_EQ(progress.GetGameState<GameState>("Lines"), nullptr);
  EXPECT_EQ(progress.SaveProblem(), engine::WriteOutcome::Busy) << "the notice shows";
  auto standIn = std::make_shared<GameState>();  // what the game does with no record
  progress.SetGameState("Lines", standIn);
  progress.SaveGameState("Lines");
  // Peek shows the stored text even while reads are refused, so the test can look behind the
  // failure.
  EXPECT_EQ(store.Peek("Lines"), saved);

  store.failReads = false;
  progress.SaveGameState("Lines");
  EXPECT_EQ(store.Peek("Lines"), saved) << "the stored record wins over the stand-in";
  auto record = progress.GetGameState<GameState>("Lines");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Score(), 208);
  EXPECT_EQ(record->GetField().size(), 12u);
}

TEST(UserProgressReadFailure, ProgressThatCannotBeReadAtStartKeepsItsCoinsAndAddsWhatWasEarned) {
  testing_support::RefusingStore store;
  store.SetString("UserProgress", R"({"coins":777,"purchasedItems":["no_ads"]})");
  engine::Runtime runtime(store);
  runtime.GetLog().SetEcho(false);
  // Set before the first access, so the load itself fails and the progress starts without the
  // stored values.
  store.failReads = true;
  auto& progress = UserProgress::Current(runtime);
  EXPECT_NE(progress.SaveProblem(), engine::WriteOutcome::Written);
  progress.SetCoins(progress.Coins() + 5);
  EXPECT_EQ(store.Peek("UserProgress"), R"({"coins":777,"purchasedItems":["no_ads"]})") << "nothing saved over it";

  store.failReads = false;
  progress.SetCoins(progress.Coins() + 1);
  // The coins earned are added to the stored ones, not written in their place: 777 from the store,
  // 5 earned while it was unreadable and 1 after, which makes 783. The purchase is taken from the
  // stored record too.
  EXPECT_EQ(progress.Coins(), 783);
  EXPECT_TRUE(progress.IsItemPurchased("no_ads"));
  EXPECT_NE(store.Peek("UserProgress").find(R"("coins":783)"), std::string::npos) << store.Peek("UserProgress");
}

}  // namespace numbricks
