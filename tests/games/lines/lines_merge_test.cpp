// What a move's arrival sets off in the lines game: a group gathering step by
// step into the arrival cell, the factor of a merge, the cascade, the score
// and the coins.

#include <climits>
#include <cmath>

#include "engine/core/rect_transform.h"
#include "engine/ui/graphic.h"
#include "progress/reduced_motion.h"
#include "tests/games/lines/lines_fixture.h"

namespace numbricks::testing {
namespace {

class LinesMergeTest : public LinesGameTest {
 protected:
  // A row of 2s at (1, 0) .. (count-1, 0); the player completes it by moving
  // a 2 from (0, 1) down into (0, 0), the row's end.
  void StartWithRowOfTwos(int count) {
    SavedBoard saved;
    for (int x = 1; x < count; ++x) saved.Set({x, 0}, 2);
    saved.Set({0, 1}, 2);
    Seed(saved);
    StartGame();
    SetPreview({1000, 1001, 1002});
  }
};

// Four bricks of 2^29 would make 2^31, past the largest int: the number and
// the score stop there instead of turning negative.
TEST_F(LinesMergeTest, NumbersAndScoresPastTheLargestIntStopThere) {
  constexpr int kHuge = 1 << 29;
  SavedBoard saved;
  for (int x = 1; x < 4; ++x) saved.Set({x, 0}, kHuge);
  saved.Set({0, 1}, kHuge);
  Seed(saved, 2'000'000'000, 2'000'000'000);
  StartGame();
  SetPreview({1000, 1001, 1002});

  Move({0, 1}, {0, 0});
  Run(3.0f);
  EXPECT_EQ(NumberAt({0, 0}), INT_MAX);
  EXPECT_EQ(record().Score(), INT_MAX);
  EXPECT_EQ(record().TopScore(), INT_MAX);
  ASSERT_NE(game().BrickAt({0, 0}), nullptr);
  EXPECT_GE(game().BrickAt({0, 0})->ColorIndex(), 0);
}

// A brick right above the merge: the lines board's cells are too small for
// the points to start clear of its number at full size, so they are drawn
// smaller, on the merged brick's top edge as always, and do not rise into it.
TEST_F(LinesMergeTest, ThePointsUnderABrickStayBelowItsNumber) {
  SavedBoard saved;
  for (int x = 0; x < 3; ++x) saved.Set({x, 0}, 2);
  saved.Set({5, 0}, 2).Set({3, 1}, 1000);
  Seed(saved);
  StartGame();
  SetPreview({1001, 1002, 1003});
  Move({5, 0}, {3, 0});
  engine::GameObject* gain = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (gain = runtime.ActiveScene().FindActive("ScoreGain")) != nullptr; }));
  const engine::Ref<engine::GameObject> shown(gain);
  const engine::Rect merged = engine::layout::WorldBounds(game().BrickAt({3, 0})->gameObject());
  const float above = engine::layout::WorldBounds(game().BrickAt({3, 1})->gameObject()).Center().y;
  float highest = 0;
  bool placed = false;
  while (shown) {
    // What is drawn: from the first frame it shows on.
    const auto* group = gain->GetComponent<engine::ui::CanvasGroup>();
    if (group && group->alpha > 0) {
      const engine::Rect points = engine::layout::WorldBounds(*gain);
      if (!placed) {
        EXPECT_NEAR(points.y, merged.y + merged.height, 1.0f) << "where points always start";
      }
      placed = true;
      highest = std::max(highest, points.y + points.height);
    }
    Run(kFrame);
  }
  ASSERT_TRUE(placed);
  EXPECT_LT(highest, above) << "it reached the middle of the brick above, where its number stands";
  EXPECT_GT(highest, merged.y + merged.height + merged.height / 4) << "still there to be read";
}

TEST_F(LinesMergeTest, AMergeShowsItsPointsAtItsBrickForAMoment) {
  StartWithRowOfTwos(4);
  Move({0, 1}, {0, 0});
  engine::GameObject* gain = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (gain = runtime.ActiveScene().FindActive("ScoreGain")) != nullptr; }));
  EXPECT_EQ(gain->GetComponent<engine::ui::Text>()->text, "+8");
  const engine::Vec2 at = engine::layout::WorldPosition(*gain);
  const engine::Vec2 brick = engine::layout::WorldPosition(game().BrickAt({0, 0})->gameObject());
  const engine::Rect brickBounds = engine::layout::WorldBounds(game().BrickAt({0, 0})->gameObject());
  const engine::Rect gainBounds = engine::layout::WorldBounds(*gain);
  EXPECT_NEAR(at.x, brick.x, 1.0f);
  EXPECT_NEAR(gainBounds.y, brickBounds.y + brickBounds.height, 1.0f)
      << "it starts on the merged brick, clear of its number";
  Run(0.2f);
  const engine::Vec2 risen = engine::layout::WorldPosition(*gain);
  EXPECT_NEAR(risen.x, brick.x, 1.0f) << "it rises where it appeared";
  EXPECT_GT(risen.y, at.y);
  EXPECT_LT(risen.y, at.y + brickBounds.height) << "a little, not far off";
  Run(1.0f);
  EXPECT_EQ(runtime.ActiveScene().FindActive("ScoreGain"), nullptr) << "and is gone";
}

// What a move changes reaches the saves in one step when the move ends: a
// kill at any moment leaves the saves as before the move or as after it.
TEST_F(LinesMergeTest, AMovesBoardScoreAndCoinReachTheSavesTogetherWhenItEnds) {
  options.coinProbability = 1;
  StartWithRowOfTwos(4);
  const std::string boardBefore = prefs.GetString("Lines");
  const std::string progressBefore = prefs.GetString("UserProgress");
  Move({0, 1}, {0, 0});
  bool sawScore = false;
  ASSERT_TRUE(RunUntil([&] {
    if (record().Score() == 8 && game().IsAnimating() && !sawScore) {
      sawScore = true;
      // The score is on the screen, the move not yet over.
      EXPECT_EQ(prefs.GetString("Lines"), boardBefore);
      EXPECT_EQ(prefs.GetString("UserProgress"), progressBefore);
    }
    return sawScore && !game().IsAnimating();
  }));
  Run(0.5f);
  const auto board = nlohmann::json::parse(prefs.GetString("Lines"));
  EXPECT_EQ(board["score"], 8);
  EXPECT_EQ(board["field"][0], 8);
  EXPECT_EQ(nlohmann::json::parse(prefs.GetString("UserProgress"))["coins"], 1);
}

TEST_F(LinesMergeTest, FourInARowGatherOneCellPerStepAndVanishInTheArrivalCell) {
  StartWithRowOfTwos(4);
  engine::Ref<NumberedBrick> near = game().BrickAt({1, 0});
  engine::Ref<NumberedBrick> middle = game().BrickAt({2, 0});
  engine::Ref<NumberedBrick> far = game().BrickAt({3, 0});
  const auto at = [this](int x) { return CellPosition({x, 0}); };
  const std::vector<engine::Ref<NumberedBrick>> preview = game().NextBricks();

  Move({0, 1}, {0, 0});
  // Arrival after two move durations; then the gathering begins.
  ASSERT_TRUE(RunUntil([&] { return game().IsAnimating(); }));
  EXPECT_EQ(game().BrickAt({3, 0}), nullptr) << "the group leaves the grid when the merge starts";

  // A step ends in the frame the next one starts, so each step shows as the
  // frames until a waiting brick sets off.
  const auto left = [&](const engine::Ref<NumberedBrick>& brick, int x) {
    return std::abs(PositionOf(*brick).x - at(x).x) > 0.01f;
  };
  const auto together = [&](const engine::Ref<NumberedBrick>& a, const engine::Ref<NumberedBrick>& b) {
    return std::abs(PositionOf(*a).x - PositionOf(*b).x) < 0.01f;
  };
  const int framesPerStep = static_cast<int>(kMove / kFrame);

  // Step 1: only the farthest brick moves, one cell.
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] {
    ++frames;
    EXPECT_FALSE(left(near, 1)) << "the nearest brick waits";
    return left(middle, 2);
  }));
  EXPECT_NEAR(frames, framesPerStep, 1);
  EXPECT_TRUE(together(far, middle)) << "the middle brick sets off as the far one reaches it";

  // Step 2: the two bricks two cells away move together.
  frames = 0;
  ASSERT_TRUE(RunUntil([&] {
    ++frames;
    EXPECT_TRUE(together(far, middle));
    return left(near, 1);
  }));
  EXPECT_NEAR(frames, framesPerStep, 1);
  EXPECT_TRUE(together(near, middle));
  EXPECT_EQ(Plays("Merging"), 0);

  // Step 3: all three reach the arrival cell and vanish.
  frames = 0;
  float lastX = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (!far || !middle || !near) return true;
    ++frames;
    EXPECT_TRUE(together(near, far) && together(near, middle));
    EXPECT_FLOAT_EQ(PositionOf(*near).y, at(0).y);
    lastX = PositionOf(*near).x;
    return false;
  }));
  EXPECT_NEAR(frames, framesPerStep, 1);
  // The last frame they are drawn in leaves them one frame's travel short of
  // the arrival cell: they vanish as they reach it.
  const float frameTravel = (at(1).x - at(0).x) * kFrame / kMove;
  EXPECT_GT(lastX, at(0).x);
  EXPECT_LE(lastX - at(0).x, frameTravel + 0.01f) << "they vanish in the arrival cell";
  EXPECT_TRUE(!far && !middle && !near);
  EXPECT_EQ(NumberAt({0, 0}), 8);
  EXPECT_EQ(Plays("Merging"), 1);
  EXPECT_EQ(record().Score(), 8);

  ASSERT_TRUE(RunUntil([&] { return !game().IsAnimating(); }));
  Run(0.5f);
  EXPECT_EQ(BrickCount(), 1) << "no new bricks after a move that merged";
  EXPECT_EQ(Plays("Landing"), 0);
  EXPECT_EQ(game().NextBricks(), preview) << "the preview stays for the next move";
  std::vector<int> expected(81, 0);
  expected[0] = 8;
  EXPECT_EQ(StoredField(), expected);
}

// The brick the group gathered into gives a pop as they arrive (the merge),
// and under reduced motion it keeps still.
class LinesMergeArrivalTest : public LinesMergeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LinesMergeArrivalTest, TheTargetPopsAsTheGroupArrivesUnlessMotionIsReduced) {
  const bool reduced = GetParam();
  ReducedMotion::SetOn(prefs, reduced);
  StartWithRowOfTwos(4);
  engine::Ref<NumberedBrick> far = game().BrickAt({3, 0});
  Move({0, 1}, {0, 0});
  ASSERT_TRUE(RunUntil([&] { return !far; })) << "the group never arrived";
  NumberedBrick* target = game().BrickAt({0, 0});
  ASSERT_NE(target, nullptr);
  float largest = 0;
  for (int i = 0; i < 30; ++i) {
    driver.Step(kFrame);
    largest = std::max(largest, target->rectTransform().localScale.x);
  }
  if (reduced) {
    EXPECT_EQ(largest, 1.0f);
  } else {
    EXPECT_GT(largest, 1.1f) << "no pop on arrival";
  }
}

INSTANTIATE_TEST_SUITE_P(Motion, LinesMergeArrivalTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Reduced" : "Full"; });

struct GroupCase {
  const char* name;
  int twos;  // bricks carrying 2 once the move has arrived
  int numberAtArrival;
  int score;
  int landings;
};

class LinesGroupSizeTest : public LinesMergeTest, public ::testing::WithParamInterface<GroupCase> {};

// The factor is bricksToMerge whatever the group's size, and the score rises
// by the new number only; one brick short of a group, the preview arrives.
TEST_P(LinesGroupSizeTest, MergesByTheFixedFactor) {
  const GroupCase& c = GetParam();
  StartWithRowOfTwos(c.twos);
  Move({0, 1}, {0, 0});
  Run(3.0f);
  EXPECT_EQ(NumberAt({0, 0}), c.numberAtArrival);
  EXPECT_EQ(record().Score(), c.score);
  EXPECT_EQ(Plays("Landing"), c.landings);
  EXPECT_EQ(Plays("Merging"), c.score > 0 ? 1 : 0);
  EXPECT_FALSE(game().IsAnimating());
}

INSTANTIATE_TEST_SUITE_P(Groups, LinesGroupSizeTest,
                         ::testing::Values(GroupCase{"ThreeDoNotMerge", 3, 2, 0, 3},
                                           GroupCase{"FourMerge", 4, 8, 8, 0},
                                           GroupCase{"FiveMergeLikeFour", 5, 8, 8, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CoinCase {
  const char* name;
  float probability;
  int coins;
};

class LinesCascadeTest : public LinesGameTest, public ::testing::WithParamInterface<CoinCase> {};

// A 2 completes four 2s at (4, 4); the 8 it becomes completes four 8s with
// the column above, which merge again into 32. Each pass plays the sound,
// scores and rolls for one coin.
TEST_P(LinesCascadeTest, AMergedBrickThatCompletesAGroupMergesAgain) {
  options.coinProbability = GetParam().probability;
  SavedBoard saved;
  saved.Set({5, 4}, 2).Set({6, 4}, 2).Set({7, 4}, 2);
  saved.Set({4, 5}, 8).Set({4, 6}, 8).Set({4, 7}, 8);
  saved.Set({3, 3}, 2);
  Seed(saved, 10);
  StartGame();
  SetPreview({1000, 1001, 1002});
  std::vector<int> scores;
  record().StateUpdate.Subscribe([&] { scores.push_back(record().Score()); });
  const int coinsBefore = UserProgress::Current(runtime).Coins();
  int effectsSeen = 0;
  engine::GameObject& gameRoot = *board().Parent();
  const auto effects = [&] {
    int n = 0;
    for (engine::GameObject* child : gameRoot.Children()) n += child->Name() == "CoinVFX" && !child->IsBeingDestroyed();
    return n;
  };

  Move({3, 3}, {4, 4});
  ASSERT_TRUE(RunUntil([&] {
    effectsSeen = std::max(effectsSeen, effects());
    return Plays("Merging") == 2 && !game().IsAnimating();
  }));
  EXPECT_EQ(NumberAt({4, 4}), 32);
  EXPECT_EQ(BrickCount(), 1);
  EXPECT_EQ(scores, (std::vector<int>{18, 50})) << "8, then 32";
  EXPECT_EQ(UserProgress::Current(runtime).Coins(), coinsBefore + GetParam().coins);
  EXPECT_EQ(effectsSeen > 0, GetParam().coins > 0) << "a coin shows the effect";
  EXPECT_EQ(Plays("Landing"), 0);
  Run(1.6f);
  EXPECT_EQ(effects(), 0) << "each effect is gone 1.5 s after its coin";
}

INSTANTIATE_TEST_SUITE_P(Coins, LinesCascadeTest,
                         ::testing::Values(CoinCase{"NeverACoin", 0.0f, 0}, CoinCase{"ACoinPerMerge", 1.0f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace numbricks::testing
