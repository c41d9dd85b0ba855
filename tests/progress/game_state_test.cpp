/*
 * Checks how the game records hold scores and boards, and how they turn into JSON text and back.
 * Most tests read a text into a fresh record through ReadRecordText, then compare the kind of
 * result, the problem it names and the members that were left; others set members and compare what
 * is written. A member that cannot be read falls back while the others stay, but a blocks record
 * whose figures or rotations are wrong loses its whole board. The tests share no records, so their
 * order does not matter.
 */
#include "progress/game_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "progress/record_text.h"

namespace numbricks {
namespace {

using Kind = RecordTextResult::Kind;

// The texts are compared as strings, so the order of members counts: the shared score, topScore
// and field come first, then those of the derived kind.
TEST(GameState, NewRecordsWriteTheirMembersInOrder) {
  struct Case {
    // Hands the record out as a GameState pointer, so the derived members appear in the text only
    // if ToJson() is dispatched to the real kind.
    std::function<std::unique_ptr<GameState>()> make;
    std::string expected;
  };
  const Case cases[] = {
      {[] { return std::make_unique<GameState>(); }, R"({"score":0,"topScore":0,"field":[]})"},
      {[] { return std::make_unique<GameStateBlocks>(); },
       R"({"score":0,"topScore":0,"field":[],"figures":[],"figureRotations":[]})"},
      {[] { return std::make_unique<GameStateFallingBricks>(); },
       R"({"score":0,"topScore":0,"field":[],"currentBrick":{"x":0,"y":0},"nextBrick":0})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.make()->ToJson().dump(), c.expected);
}

// Setting 5 lifts both values, setting 3 changes only the score. The listener hears both, so
// raised ends at 2 although the top score changed once.
TEST(GameState, ScoreLiftsButNeverLowersTheTopScore) {
  GameState state;
  int raised = 0;
  // The listener expects a top score of 5 already in the first call, so the values must be stored
  // before the update is raised.
  auto connection = state.StateUpdate.Subscribe([&] {
    ++raised;
    // Listeners see the stored values.
    EXPECT_EQ(state.TopScore(), 5);
  });
  state.SetScore(5);
  state.SetScore(3);
  EXPECT_EQ(state.Score(), 3);
  EXPECT_EQ(state.TopScore(), 5);
  EXPECT_EQ(raised, 2);

  connection.Disconnect();
  state.SetScore(8);  // no listener: still stored
  EXPECT_EQ(state.Score(), 8);
  EXPECT_EQ(state.TopScore(), 8);
  EXPECT_EQ(raised, 2);
}

TEST(GameState, ArraysAreCopiedOnEveryGetAndSet) {
  GameStateBlocks state;
  std::vector<int> field{1, 2, 3};
  std::vector<int> figures{4, -1};
  std::vector<float> rotations{90, 0};
  state.SetField(field);
  state.SetFigures(figures);
  state.SetFigureRotations(rotations);
  // Changes the caller's vectors after the setters ran; a record that had kept a reference to them
  // would now show 99 and 270.
  field[0] = figures[0] = 99;
  rotations[0] = 270;

  auto got = state.GetField();
  // Changes what the getters returned; the record itself must still give the original numbers
  // below.
  got[1] = 77;
  auto gotFigures = state.GetFigures();
  gotFigures[1] = 77;
  auto gotRotations = state.GetFigureRotations();
  gotRotations[1] = 180;

  EXPECT_EQ(state.GetField(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(state.GetFigures(), (std::vector<int>{4, -1}));
  EXPECT_EQ(state.GetFigureRotations(), (std::vector<float>{90, 0}));
}

TEST(GameState, DerivedRecordsReadBackWhatTheyWrote) {
  GameStateFallingBricks falling;
  falling.SetScore(40);
  // A lower second score makes score 12 and top score 40 differ, so a read that mixed them up or
  // rebuilt one from the other would be seen.
  falling.SetScore(12);
  falling.SetField({0, 2, 4, 0});
  falling.SetCurrentBrick({3, 7});
  falling.SetNextBrick(8);
  GameStateFallingBricks fallingCopy;
  ASSERT_EQ(ReadRecordText(falling.ToJson().dump(), fallingCopy).kind, Kind::Read);
  EXPECT_EQ(fallingCopy.Score(), 12);
  EXPECT_EQ(fallingCopy.TopScore(), 40);
  EXPECT_EQ(fallingCopy.GetField(), falling.GetField());
  EXPECT_EQ(fallingCopy.CurrentBrick(), (Coords{3, 7}));
  EXPECT_EQ(fallingCopy.NextBrick(), 8);

  GameStateBlocks blocks;
  blocks.SetField({1, 0, 1, 1});
  blocks.SetFigures({5, -1, 0});
  blocks.SetFigureRotations({0, 90, 270});
  GameStateBlocks blocksCopy;
  ASSERT_EQ(ReadRecordText(blocks.ToJson().dump(), blocksCopy).kind, Kind::Read);
  // Comparing the documents covers every member a blocks record writes, without naming each one.
  EXPECT_EQ(blocksCopy.ToJson(), blocks.ToJson());
}

TEST(GameState, MissingMembersKeepCreationValuesUnknownOnesAreIgnored) {
  GameStateFallingBricks state;
  // An absent topScore stays 0 even below a score of 7, and the result is still Read, not Mended.
  // Only a topScore that is present but too low or of the wrong kind is raised to the score. The
  // rule for absent members holds inside currentBrick as well: x becomes 2 and y stays 0.
  auto result = ReadRecordText(R"({"score":7,"field":[1,2],"currentBrick":{"x":2},"extra":{"a":[true]}})", state);
  ASSERT_EQ(result.kind, Kind::Read) << result.problem;
  EXPECT_EQ(state.Score(), 7);
  EXPECT_EQ(state.TopScore(), 0);  // a text without "topScore" reads as top score 0
  EXPECT_EQ(state.GetField(), (std::vector<int>{1, 2}));
  EXPECT_EQ(state.CurrentBrick(), (Coords{2, 0}));
  EXPECT_EQ(state.NextBrick(), 0);
}

TEST(GameState, TextsThatAreNotARecordOfTheRightShape) {
  struct Case {
    const char* text;
    Kind kind;
    const char* problemMentions;
  };
  // Text that is no JSON object is Unreadable as a whole; an object with a bad member is Mended.
  // The numbers 4294967296 and -2147483649 lie just outside the 32-bit ranges, where a plain
  // narrowing would turn them into 0 and 2147483647 without a word. A nested member is named by
  // its path, as in currentBrick.x.
  const Case cases[] = {
      {"", Kind::Empty, ""},
      {"{\"score\":", Kind::Unreadable, "JSON"},
      {"garbage", Kind::Unreadable, "JSON"},
      {"[1,2,3]", Kind::Unreadable, "object"},
      {"null", Kind::Unreadable, "object"},
      {R"({"score":"12"})", Kind::Mended, "score"},
      {R"({"score":1.5})", Kind::Mended, "score"},
      {R"({"score":4294967296})", Kind::Mended, "score"},
      {R"({"topScore":-2147483649})", Kind::Mended, "topScore"},
      {R"({"score":null})", Kind::Mended, "score"},
      {R"({"field":{"0":1}})", Kind::Mended, "field"},
      {R"({"field":[1,"2"]})", Kind::Mended, "field"},
      {R"({"currentBrick":[1,2]})", Kind::Mended, "currentBrick"},
      {R"({"currentBrick":{"x":"1","y":2}})", Kind::Mended, "currentBrick.x"},
      {R"({"nextBrick":true})", Kind::Mended, "nextBrick"},
  };
  for (const auto& c : cases) {
    // The falling-bricks kind is used because it knows currentBrick and nextBrick; to a plain
    // record they would be unknown members, which are ignored.
    GameStateFallingBricks state;
    auto result = ReadRecordText(c.text, state);
    EXPECT_EQ(result.kind, c.kind) << c.text;
    EXPECT_NE(result.problem.find(c.problemMentions), std::string::npos) << c.text << ": " << result.problem;
  }
}

// One member that does not read costs only that member: the others, a valid
// best score above all, are kept.
TEST(GameState, AMemberOfTheWrongKindCostsOnlyThatMember) {
  // In the third row topScore cannot be read and is then lifted to the score, so it ends at 12 and
  // not at 0. In the fourth, one bad element costs the whole field: a board cut down to {2} would
  // be a different board.
  const struct {
    const char* text;
    int score, topScore;
    std::vector<int> field;
    const char* problemMentions;
  } cases[] = {
      {R"({"score":"208","topScore":90,"field":[2,0,4,8]})", 0, 90, {2, 0, 4, 8}, "'score'"},
      {R"({"score":1.5,"topScore":90,"field":[2,0,4,8]})", 0, 90, {2, 0, 4, 8}, "'score'"},
      {R"({"score":12,"topScore":"90","field":[2,0]})", 12, 12, {2, 0}, "'topScore'"},
      {R"({"score":12,"topScore":90,"field":[2,"x"]})", 12, 90, {}, "'field'"},
      {R"({"score":null,"topScore":null,"field":null})", 0, 0, {}, "'field'"},
  };
  for (const auto& c : cases) {
    GameState state;
    const auto result = ReadRecordText(c.text, state);
    EXPECT_EQ(result.kind, Kind::Mended) << c.text;
    EXPECT_EQ(state.Score(), c.score) << c.text;
    EXPECT_EQ(state.TopScore(), c.topScore) << c.text;
    EXPECT_EQ(state.GetField(), c.field) << c.text;
    EXPECT_NE(result.problem.find(c.problemMentions), std::string::npos) << c.text << ": " << result.problem;
  }
}

// Values no play can make are set right on load, and said, so the record is
// backed up before the mended one is saved over it.
TEST(GameState, ValuesNoPlayMakesAreMendedOnLoad) {
  // Negative values become 0 first and then the top score is raised to the score: 5 with -30 gives
  // 5 and 5, while two negatives give 0 and 0. One negative brick empties the board but leaves 3
  // and 9 alone.
  const struct {
    const char* text;
    int score, topScore;
    std::vector<int> field;
  } cases[] = {
      {R"({"score":-5,"topScore":30})", 0, 30, {}},
      {R"({"score":5,"topScore":-30})", 5, 5, {}},
      {R"({"score":40,"topScore":30})", 40, 40, {}},
      {R"({"score":-2147483648,"topScore":-1})", 0, 0, {}},
      {R"({"score":3,"topScore":9,"field":[0,-4,2,0]})", 3, 9, {}},  // no game deals a negative brick
  };
  for (const auto& c : cases) {
    GameState state;
    const auto result = ReadRecordText(c.text, state);
    EXPECT_EQ(result.kind, Kind::Mended) << c.text;
    EXPECT_EQ(state.Score(), c.score) << c.text;
    EXPECT_EQ(state.TopScore(), c.topScore) << c.text;
    EXPECT_EQ(state.GetField(), c.field) << c.text;
  }
  // The lower bounds themselves are allowed: zero scores and empty cells are what a new game holds
  // and must not be reported as mended.
  GameState valid;
  EXPECT_EQ(ReadRecordText(R"({"score":0,"topScore":0,"field":[0,1]})", valid).kind, Kind::Read);
}

// Without its waiting figures a blocks board cannot be played on: the board
// starts fresh, the scores stay.
TEST(GameState, ABlocksBoardWithAFigureItNeverDealtStartsFreshKeepingTheScores) {
  // The field is the same and valid in all three texts. What is wrong is a figure past the last
  // one, 10, a turn of 45 degrees, or figures that are no array, and each of these must clear all
  // three arrays.
  for (const char* text : {R"({"score":7,"topScore":50,"field":[1,0,1,1],"figures":[11,0,1],"figureRotations":[0,0,0]})",
                           R"({"score":7,"topScore":50,"field":[1,0,1,1],"figures":[2,0,1],"figureRotations":[45,0,0]})",
                           R"({"score":7,"topScore":50,"field":[1,0,1,1],"figures":"2,0,1"})"}) {
    GameStateBlocks state;
    EXPECT_EQ(ReadRecordText(text, state).kind, Kind::Mended) << text;
    EXPECT_EQ(state.Score(), 7) << text;
    EXPECT_EQ(state.TopScore(), 50) << text;
    EXPECT_TRUE(state.GetField().empty()) << text;
    EXPECT_TRUE(state.GetFigures().empty()) << text;
    EXPECT_TRUE(state.GetFigureRotations().empty()) << text;
  }
}

TEST(GameState, BlocksReadOnlyCatalogueFiguresAndQuarterTurns) {
  GameStateBlocks state;
  // The ends of the figure range, 0 and 10, read, and so does -1. A turn may be written as 90.0,
  // since it is the value that counts. Three figures beside four rotations are accepted here.
  ASSERT_EQ(ReadRecordText(R"({"figures":[0,10,-1],"figureRotations":[0,90.0,180,270]})", state).kind, Kind::Read);
  EXPECT_EQ(state.GetFigures(), (std::vector<int>{0, 10, -1}));
  EXPECT_EQ(state.GetFigureRotations(), (std::vector<float>{0, 90, 180, 270}));

  // A value the game would have to guess at is refused, so the player's
  // copy is kept and the board starts fresh.
  struct Case {
    const char* text;
    const char* problemMentions;
  };
  // Turns must be exactly 0, 90, 180 or 270: 360 is not folded to 0 and -90 not to 270. The value
  // -4e38 is past a float's lowest, about -3.4e38. In the last row the bad figures must not push
  // the score out of the message.
  const Case cases[] = {
      {R"({"figures":[11]})", "figures"},
      {R"({"figures":[0,-2]})", "figures"},
      {R"({"figures":[2147483647]})", "figures"},
      {R"({"figures":[0.5]})", "figures"},
      {R"({"figureRotations":[180.5]})", "figureRotations"},
      {R"({"figureRotations":[-90]})", "figureRotations"},
      {R"({"figureRotations":[360]})", "figureRotations"},
      // Past a float's range a rotation would become infinity, which saves as null.
      {R"({"figureRotations":[1e300]})", "figureRotations"},
      {R"({"figureRotations":[0,-4e38]})", "figureRotations"},
      {R"({"figureRotations":[0,"90"]})", "figureRotations"},
      {R"({"score":"1","figures":[99]})", "score"},  // every problem is named
  };
  for (const auto& c : cases) {
    GameStateBlocks other;
    auto result = ReadRecordText(c.text, other);
    EXPECT_EQ(result.kind, Kind::Mended) << c.text;
    EXPECT_NE(result.problem.find(c.problemMentions), std::string::npos) << c.text << ": " << result.problem;
  }
}

TEST(GameState, EveryRecordThatReadsWritesATextThatReadsBackTheSame) {
  // The -0.0 equals 0 as a floating-point number, so it passes as a quarter turn and must also
  // survive being written and read again.
  const char* texts[] = {
      R"({"score":5,"topScore":9,"field":[1,0,1,1],"figures":[2,-1,0],"figureRotations":[90,0,270]})",
      R"({"figures":[10],"figureRotations":[-0.0]})",
  };
  for (const char* text : texts) {
    GameStateBlocks record;
    ASSERT_EQ(ReadRecordText(text, record).kind, Kind::Read) << text;
    GameStateBlocks again;
    const std::string written = record.ToJson().dump();
    ASSERT_EQ(ReadRecordText(written, again).kind, Kind::Read) << written;
    // Compares documents rather than texts, so numbers count as the same when their values are
    // equal.
    EXPECT_EQ(again.ToJson(), record.ToJson()) << written;
  }
}

// The store keeps ToText: it must be the document's own compact text, byte
// for byte, for every kind of record and every number a member may hold.
TEST(GameState, TheStoredTextIsTheDocumentsCompactText) {
  // The lowest int has no positive counterpart, so code that writes a number by negating it first
  // would overflow exactly here.
  constexpr int kLowest = std::numeric_limits<int>::min();
  constexpr int kHighest = std::numeric_limits<int>::max();
  struct Case {
    const char* what;
    std::function<std::unique_ptr<GameState>()> make;
  };
  // Returns the derived pointer, so a case can go on changing the record before it is converted to
  // a GameState pointer by the factory's return type.
  const auto lines = [](int score, std::vector<int> field, std::vector<int> next) {
    auto record = std::make_unique<GameStateLines>();
    record->SetScore(score);
    record->SetField(field);
    record->SetNextBricks(next);
    return record;
  };
  const Case cases[] = {
      {"a new plain record", [] { return std::make_unique<GameState>(); }},
      {"a new lines record", [] { return std::make_unique<GameStateLines>(); }},
      {"a lines board with its preview", [&] { return lines(1234, {0, 2, 0, 4096, 8, 0}, {1, 8, 4}); }},
      {"a finished lines game", [&] { return lines(70, {}, {2}); }},
      {"no preview", [&] { return lines(0, {16, 0}, {}); }},
      {"the ends of the range", [&] { return lines(kHighest, {kLowest, -1, 0, kHighest, -10}, {kLowest}); }},
      {"a score below its best", [&] {
         auto record = lines(900, {1, 2}, {4});
         // After 900 the score drops to -5 while the top score stays 900, which puts a negative
         // score beside a larger best in the text.
         record->SetScore(-5);
         return record;
       }},
      {"a blocks record", [] {
         auto record = std::make_unique<GameStateBlocks>();
         record->SetField({0, 1, 1});
         record->SetFigures({3, -1, 10});
         record->SetFigureRotations({90, 0, 270});
         return record;
       }},
      {"a falling-bricks record", [] {
         auto record = std::make_unique<GameStateFallingBricks>();
         record->SetField({2, 0, 0, 4});
         record->SetCurrentBrick({1, 7});
         record->SetNextBrick(32);
         return record;
       }},
  };
  for (const auto& c : cases) {
    const auto record = c.make();
    // The two sides are separate calls that must agree: a member added to a record has to appear
    // in both, in the same order and number format.
    EXPECT_EQ(record->ToText(), record->ToJson().dump()) << c.what;
    // And a copy kept for a step back writes the same.
    EXPECT_EQ(record->Clone()->ToText(), record->ToText()) << c.what;
  }
}

}  // namespace
}  // namespace numbricks
