#include "board/numbered_brick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "games/template/brick_prefab.h"
#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "themes/color_table.h"
#include "themes/theme_controller.h"

namespace numbricks {
namespace {

using engine::Rgba;
using engine::Vec2;

// Entry i of a test table is recognisable by its red channel (i / 100) and by
// its green channel, which names the table.
std::vector<Rgba> Table(int count, float tag) {
  std::vector<Rgba> table;
  for (int i = 0; i < count; ++i) table.push_back({static_cast<float>(i) / 100, tag, 0, 1});
  return table;
}
// The tags differ, so a colour read from the wrong table is caught even where the entry number
// happens to agree.
constexpr float kLabelTag = 0.1f, kSpriteTag = 0.2f, kNoLabelTag = 0.3f;

// Rounds because i / 100 is not exact as a float, and cutting off the fraction could give the
// entry before.
int EntryOf(Rgba color) { return static_cast<int>(std::lround(color.r * 100)); }

// Names each picture by its prefix and index, so a test can tell from the name which set and which
// entry was chosen: Pictures("P", 3) holds P0, P1 and P2.
SpritesCollectionRef Pictures(const std::string& prefix, int count) {
  auto set = std::make_shared<SpritesCollection>();
  for (int i = 0; i < count; ++i) {
    auto sprite = std::make_shared<engine::ui::Sprite>();
    sprite->name = prefix + std::to_string(i);
    set->sprites.push_back(sprite);
  }
  return set;
}

ThemeRef MakeTheme(const std::string& name, int labelCount, int spriteCount, int noLabelCount) {
  auto theme = std::make_shared<ThemePreset>();
  theme->name = name;
  theme->labelColors = Table(labelCount, kLabelTag);
  theme->spriteColors = Table(spriteCount, kSpriteTag);
  theme->spriteNoLabelColors = Table(noLabelCount, kNoLabelTag);
  return theme;
}

class NumberedBrickTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64;  // exact in binary, so sums of frames are exact
  // Eight frames, or 0.125 s, so a move of 80 units covers 10 in each frame.
  static constexpr float kMove = 8 * kFrame;

  NumberedBrickTest() {
    runtime.GetLog().SetEcho(false);
    auto collection = std::make_shared<ThemesCollection>();
    collection->themes = {MakeTheme("Base", 5, 10, 10)};
    runtime.GetAssets().Register<ThemesCollection>("ThemesCollection", collection);
    board = &runtime.ActiveScene().CreateObject("Board");
    Step();  // so DeltaTime is one frame from here on
  }

  // What MakeBrick adds besides the brick's own image. An empty {} gives both parts; {false, true}
  // gives a picture without a text.
  struct Parts {
    bool label = true;
    bool labelImage = true;
  };

  // A brick assembled by hand, so a test chooses which parts it has.
  NumberedBrick& MakeBrick(Parts parts) {
    // Takes no step, so the brick has not started and is not yet subscribed to theme changes. A
    // test that uses it must make its theme current before it sets the colour index.
    engine::Scene& scene = runtime.ActiveScene();
    engine::GameObject& root = scene.CreateObject("Brick", board);
    auto& brick = root.AddComponent<NumberedBrick>();
    brick.sprite = &root.AddComponent<engine::ui::Image>();
    if (parts.label) brick.label = &scene.CreateObject("Label", &root).AddComponent<engine::ui::Text>();
    if (parts.labelImage) brick.labelImage = &scene.CreateObject("LabelImage", &root).AddComponent<engine::ui::Image>();
    brick.moveDuration = kMove;
    return brick;
  }

  NumberedBrick& TemplateBrick() {
    auto* brick = runtime.ActiveScene().Instantiate<NumberedBrick>(*BrickPrefab(100), board);
    brick->moveDuration = kMove;
    return *brick;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) driver.Step(kFrame);
  }

  // Looks at the part's own active flag, so an inactive parent would not change the answer.
  static bool Shown(const engine::Component* part) { return part->gameObject().ActiveSelf(); }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  engine::GameObject* board = nullptr;
};

TEST_F(NumberedBrickTest, ColourTablesCycleOrRepeatByColourIndex) {
  struct Case {
    const char* what;
    bool label;
    int noLabelCount;
    int colorIndex;
    float expectedTable;
    int expectedEntry;
  };
  // spriteColors has 10 entries, labelColors 5.
  const Case cases[] = {
      {"past the end takes the last entry", true, 10, 12, kSpriteTag, 9},
      {"far past the end still the last entry", true, 10, 15, kSpriteTag, 9},
      {"no label repeats its own table", false, 10, 12, kNoLabelTag, 2},
      {"no label, three entries", false, 3, 4, kNoLabelTag, 1},
      {"negative index repeats from the end", false, 3, -1, kNoLabelTag, 2},
      {"negative index clamps to the first", true, 10, -3, kSpriteTag, 0},
      {"a label ignores the no-label table", true, 3, 4, kSpriteTag, 4},
      {"no label and no table falls back to the labelled table", false, 0, 12, kSpriteTag, 9},
      {"inside the table", true, 10, 6, kSpriteTag, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ThemeController::Instance(runtime).SetCurrentTheme(MakeTheme(c.what, 5, 10, c.noLabelCount));
    NumberedBrick& brick = MakeBrick({c.label, false});
    brick.SetColorIndex(c.colorIndex);

    EXPECT_EQ(brick.ColorIndex(), c.colorIndex);
    EXPECT_FLOAT_EQ(brick.sprite->color.g, c.expectedTable);
    EXPECT_EQ(EntryOf(brick.sprite->color), c.expectedEntry);
    if (c.label) {
      EXPECT_FLOAT_EQ(brick.label->color.g, kLabelTag);
      EXPECT_EQ(EntryOf(brick.label->color), TableEntry(c.colorIndex, 5));
    }
  }
}

TEST_F(NumberedBrickTest, TheThemeDecidesBetweenTextAndPicture) {
  using Kind = NumberedBrick::CollectionType;
  struct Case {
    const char* what;
    LabelType type;
    Kind kind;
    bool linearSet;
    bool parallelSet;
    bool textShown;
    const char* picture;  // none: the label image is hidden
  };
  const Case cases[] = {
      {"linear pictures", LabelType::Sprite, Kind::Linear, true, true, false, "L4"},
      {"parallel pictures, the last past their end", LabelType::Sprite, Kind::Parallel, true, true, false, "P2"},
      {"own set missing", LabelType::Sprite, Kind::Parallel, true, false, false, nullptr},
      {"text keeps pictures hidden", LabelType::Text, Kind::Linear, true, true, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto theme = std::make_shared<ThemePreset>(*MakeTheme(c.what, 5, 10, 0));
    theme->label.labelType = c.type;
    if (c.linearSet) theme->label.linearCollection = Pictures("L", 5);
    if (c.parallelSet) theme->label.parallelCollection = Pictures("P", 3);
    ThemeController::Instance(runtime).SetCurrentTheme(theme);

    NumberedBrick& brick = MakeBrick({});
    brick.sritesCollection = c.kind;
    brick.labelImage->gameObject().SetActive(true);  // prove UpdateColors hides it
    brick.SetNumber(2048);
    brick.SetColorIndex(7);

    EXPECT_EQ(brick.label->text, "2048");  // written even while hidden
    EXPECT_EQ(Shown(brick.label.Get()), c.textShown);
    EXPECT_EQ(Shown(brick.labelImage.Get()), c.picture != nullptr);
    if (c.picture) {
      ASSERT_NE(brick.labelImage->sprite, nullptr);
      EXPECT_EQ(brick.labelImage->sprite->name, c.picture);
      EXPECT_EQ(EntryOf(brick.labelImage->color), 4);  // labelColors: the last entry too
    }
    EXPECT_EQ(EntryOf(brick.sprite->color), 7);
  }
}

TEST_F(NumberedBrickTest, AMissingLabelOrPictureIsSkipped) {
  auto theme = std::make_shared<ThemePreset>(*MakeTheme("Pictures", 5, 10, 0));
  theme->label.labelType = LabelType::Sprite;
  theme->label.linearCollection = Pictures("L", 5);
  ThemeController::Instance(runtime).SetCurrentTheme(theme);

  NumberedBrick& bare = MakeBrick({false, false});
  bare.SetNumber(16);  // nothing to write into, but the number is kept
  bare.SetColorIndex(3);
  EXPECT_EQ(bare.Number(), 16);
  EXPECT_EQ(EntryOf(bare.sprite->color), 3);

  NumberedBrick& pictureOnly = MakeBrick({false, true});
  pictureOnly.SetColorIndex(3);
  EXPECT_TRUE(Shown(pictureOnly.labelImage.Get()));
  EXPECT_EQ(pictureOnly.labelImage->sprite->name, "L3");
}

TEST_F(NumberedBrickTest, AThemeChangeRecoloursEveryLivingBrickAndNoDestroyedOne) {
  auto& controller = ThemeController::Instance(runtime);
  const std::size_t listeners = controller.ThemeChanged.SubscriberCount();
  NumberedBrick& kept = TemplateBrick();
  NumberedBrick& doomed = TemplateBrick();
  kept.SetNumber(8);
  kept.SetColorIndex(3);
  doomed.SetNumber(4);
  doomed.SetColorIndex(2);
  Step();  // both start and subscribe
  EXPECT_EQ(controller.ThemeChanged.SubscriberCount(), listeners + 2);

  auto night = MakeTheme("Night", 5, 10, 0);
  auto nightSprites = Table(10, 0.7f);
  std::const_pointer_cast<ThemePreset>(night)->spriteColors = nightSprites;
  controller.SetCurrentTheme(night);
  EXPECT_EQ(kept.sprite->color, nightSprites[3]);
  EXPECT_EQ(doomed.sprite->color, nightSprites[2]);

  engine::Ref<engine::ui::Image> doomedImage = doomed.sprite;
  runtime.ActiveScene().Destroy(doomed.gameObject());
  Step();
  ASSERT_FALSE(doomedImage);
  EXPECT_EQ(controller.ThemeChanged.SubscriberCount(), listeners + 1);

  controller.SetCurrentTheme(MakeTheme("Day", 5, 10, 0));  // must not touch the destroyed brick
  EXPECT_FLOAT_EQ(kept.sprite->color.g, kSpriteTag);
  EXPECT_EQ(EntryOf(kept.sprite->color), 3);
}

TEST_F(NumberedBrickTest, AMoveInterpolatesFromItsFirstFrameAndSnapsAtTheEnd) {
  NumberedBrick& brick = MakeBrick({});
  brick.rectTransform().anchoredPosition = {0, 40};
  int done = 0;
  brick.DoLocalMove({80, 0}, [&] { ++done; });

  // The first step counts the frame in which the move starts.
  EXPECT_EQ(brick.rectTransform().anchoredPosition, (Vec2{10, 35}));
  // Four of eight frames have now counted, which is half way from (0, 40) to (80, 0).
  Step(3);
  EXPECT_EQ(brick.rectTransform().anchoredPosition, (Vec2{40, 20}));
  // Seven of eight frames: the callback must not come before the target is reached.
  Step(3);
  EXPECT_EQ(done, 0);
  Step();
  EXPECT_EQ(brick.rectTransform().anchoredPosition, (Vec2{80, 0}));
  EXPECT_EQ(done, 1);
  Step(10);
  EXPECT_EQ(done, 1);
}

TEST_F(NumberedBrickTest, AMoveShorterThanAFrameEndsInsideTheCall) {
  NumberedBrick& brick = MakeBrick({});
  brick.moveDuration = kFrame / 2;
  int done = 0;
  // Two moves of half a frame fit into the one frame counted at the start, so the brick arrives
  // and the callback runs before DoLocalPath returns. Callers must be ready for that, and no task
  // may be left behind.
  brick.DoLocalPath({{5, 5}, {9, 9}}, [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(brick.rectTransform().anchoredPosition, (Vec2{9, 9}));
  EXPECT_EQ(runtime.ActiveScene().TaskCount(), 0u);
}

TEST_F(NumberedBrickTest, APathTakesOneMovePerPositionAndCallsBackOnce) {
  struct Case {
    std::vector<Vec2> path;
  };
  const Case cases[] = {{{}}, {{{100, 0}}}, {{{100, 0}, {100, 100}, {0, 100}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.size());
    NumberedBrick& brick = MakeBrick({});
    int done = 0;
    // A value that no path here reaches, so a callback that never ran cannot pass for one at the
    // right place.
    Vec2 whenDone{-1, -1};
    brick.DoLocalPath(c.path, [&] {
      ++done;
      whenDone = brick.rectTransform().anchoredPosition;
    });
    // One clock for the whole path, counted from the frame it starts in:
    // one frame fewer than the positions' moves span together.
    const int framesPerMove = static_cast<int>(kMove / kFrame);
    // With 8 frames per move, one position takes 7 further steps and three take 23. An empty path
    // calls back inside the call, with the brick still at its starting point.
    const int expectedFrames = c.path.empty() ? 0 : static_cast<int>(c.path.size()) * framesPerMove - 1;
    int frames = 0;
    // The limit keeps a callback that never comes from hanging the test.
    while (done == 0 && frames < 100) {
      Step();
      ++frames;
    }
    EXPECT_EQ(frames, expectedFrames);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(whenDone, c.path.empty() ? Vec2{} : c.path.back());
    Step(20);
    EXPECT_EQ(done, 1);
  }
}

// A corner falls inside a frame. Were the way after it to start afresh with
// that whole frame counted again, the brick would cover two frames' worth of
// path at every corner (a visible hop per cell), or stop there for a frame.
TEST_F(NumberedBrickTest, APathIsOneEvenTravelThroughItsCorners) {
  struct Case {
    const char* what;
    float frame;
  };
  // In the second case a move lasts 5.5 frames, so the first corner falls in the middle of the
  // sixth frame, which should end about 9 units past it.
  const Case cases[] = {{"frames that divide the move", kFrame}, {"frames that do not", kMove / 5.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NumberedBrick& brick = MakeBrick({});
    const std::vector<Vec2> path{{100, 0}, {100, 100}, {0, 100}};
    driver.Step(c.frame);  // the frame the path starts in counts this long too
    bool done = false;
    brick.DoLocalPath(path, [&] { done = true; });
    // Distance along the path, from the position (which must lie on it).
    auto along = [&](Vec2 p) {
      if (p.y == 0) return p.x;
      EXPECT_TRUE(p.x == 100 || p.y == 100) << p.x << "," << p.y << " is off the path";
      return p.x == 100 ? 100 + p.y : 200 + (100 - p.x);
    };
    std::vector<float> steps;
    float last = along(brick.rectTransform().anchoredPosition);
    // The path starts at length 0 and has already advanced inside the call, so this first position
    // is itself the first step.
    steps.push_back(last);
    for (int i = 0; i < 100 && !done; ++i) {
      driver.Step(c.frame);
      const float now = along(brick.rectTransform().anchoredPosition);
      steps.push_back(now - last);
      last = now;
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(brick.rectTransform().anchoredPosition, path.back());
    // No frame may cover much more than the usual frame does (a hop), and
    // the brick never stands still on its way.
    std::vector<float> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    // The median stands for an ordinary frame, since a single hop or a short last frame hardly
    // shifts it. The last frame may cover only the rest of the path, about half a step in the
    // second case, so the lower bound is just above zero.
    const float usual = sorted[sorted.size() / 2];
    EXPECT_GT(sorted.front(), 0) << "the brick stood still on its way";
    EXPECT_LT(sorted.back(), 1.3f * usual) << "a frame covered far more of the path than another";
  }
}

// Siblings draw in order: a brick on its way must come after the bricks it
// passes, or it slides under them and its number is hidden, but stay under
// what the board shows over every brick (a cursor).
TEST_F(NumberedBrickTest, ATravellingBrickIsDrawnOverTheOtherBricksAndUnderTheBoardsMarks) {
  NumberedBrick& mover = MakeBrick({});
  NumberedBrick& passed = MakeBrick({});
  NumberedBrick& other = MakeBrick({});
  // Created last and without a NumberedBrick, so it starts out above every brick and must stay
  // there.
  engine::GameObject& mark = runtime.ActiveScene().CreateObject("Cursor", board);
  auto order = [&] {
    std::vector<std::string> names;
    for (engine::GameObject* child : board->Children())
      names.push_back(child == &mover.gameObject()    ? "mover"
                      : child == &passed.gameObject() ? "passed"
                      : child == &other.gameObject()  ? "other"
                      : child == &mark                ? "mark"
                                                      : "?");
    return names;
  };
  ASSERT_EQ(order(), (std::vector<std::string>{"mover", "passed", "other", "mark"}));
  mover.DoLocalPath({{100, 0}, {200, 0}});
  // The order changes within the call, before any step, and the mover goes behind the last brick
  // rather than to the end of the list.
  EXPECT_EQ(order(), (std::vector<std::string>{"passed", "other", "mover", "mark"}));
  // Long enough for the 16-frame path to finish. The mover keeps its new place afterwards, and a
  // single move lifts a brick just as a path does.
  Step(40);
  other.DoLocalMove({0, 100});
  EXPECT_EQ(order(), (std::vector<std::string>{"passed", "mover", "other", "mark"}));
}

// A brick that joins the board goes under the bricks still on their way,
// however many others set off, stopped, arrived or went before it came; once
// none travels it stays on top, where it was made.
TEST_F(NumberedBrickTest, ABrickThatJoinsGoesUnderTheBricksStillOnTheirWay) {
  NumberedBrick& traveller = MakeBrick({});
  NumberedBrick& stopped = MakeBrick({});
  NumberedBrick& doomed = MakeBrick({});
  NumberedBrick& arriving = MakeBrick({});
  const auto join = [&] {
    NumberedBrick& joined = MakeBrick({});
    joined.JoinUnderTravellingBricks();
    return &joined.gameObject();
  };
  const auto indexOf = [&](const engine::GameObject* object) {
    const auto children = board->Children();
    return std::find(children.begin(), children.end(), object) - children.begin();
  };
  for (NumberedBrick* brick : {&traveller, &stopped, &doomed}) brick->DoLocalPath({{0, 500}, {0, 900}});
  arriving.DoLocalPath({{10, 0}});
  Step();
  stopped.StopTravel();
  runtime.ActiveScene().Destroy(doomed.gameObject());
  Step(static_cast<int>(kMove / kFrame) + 1);  // arriving is there, traveller is not

  const engine::GameObject* first = join();
  EXPECT_EQ(indexOf(first) + 1, indexOf(&traveller.gameObject())) << "just under the one still on its way";

  Step(static_cast<int>(2 * kMove / kFrame) + 1);  // traveller is there too
  const engine::GameObject* last = join();
  EXPECT_EQ(indexOf(last), static_cast<std::ptrdiff_t>(board->ChildCount()) - 1) << "on top, nothing travels";
}

TEST_F(NumberedBrickTest, TimeScaleZeroFreezesAMoveUntilTimeRunsAgain) {
  NumberedBrick& brick = MakeBrick({});
  runtime.GetTime().SetTimeScale(0);
  // Makes the current frame's DeltaTime zero. Without this step the move would count the full
  // frame before it and start 8 units along.
  Step();
  int done = 0;
  brick.DoLocalMove({64, 0}, [&] { ++done; });
  Step(200);
  EXPECT_EQ(brick.rectTransform().anchoredPosition, (Vec2{0, 0}));
  EXPECT_EQ(done, 0);

  runtime.GetTime().SetTimeScale(1);
  // Takes all 8 frames, not 7, because the frame in which the move started had no length.
  Step(8);
  EXPECT_EQ(brick.rectTransform().anchoredPosition, (Vec2{64, 0}));
  EXPECT_EQ(done, 1);
}

TEST_F(NumberedBrickTest, LandingAndMergingCallBackAfterAQuarterSecondWhateverTheClip) {
  // A clip far longer than the delay, so a callback tied to the clip would be late.
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Default", {}, ""}, {"Land", {2.0f, false, {}}, "Default"},
                        {"Merge", {2.0f, false, {}}, "Default"}};
  controller->triggers = {{"Land", "Land"}, {"Merge", "Merge"}};

  struct Case {
    const char* trigger;
    void (NumberedBrick::*animation)(NumberedBrick::Callback);
  };
  const Case cases[] = {{"Land", &NumberedBrick::DoLandingAnimation}, {"Merge", &NumberedBrick::DoMergingAnimation}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    NumberedBrick& brick = MakeBrick({});
    auto& animator = brick.gameObject().AddComponent<engine::Animator>();
    animator.controller = controller;
    // Gives the new components a frame to start before the animation is triggered.
    Step();

    int done = 0;
    (brick.*c.animation)([&] { ++done; });
    EXPECT_TRUE(animator.IsTriggerPending(c.trigger));
    // Unlike a move, this delay does not count the frame in which it was asked for, so all 16
    // frames must still follow the call.
    Step(15);  // 0.25 s is 16 frames
    EXPECT_EQ(done, 0);
    Step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(animator.CurrentState(), c.trigger);  // the clip still plays
    Step(30);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(NumberedBrickTest, ADestroyedBrickNeverCallsBack) {
  NumberedBrick& moving = MakeBrick({});
  NumberedBrick& landing = MakeBrick({});
  NumberedBrick& walking = MakeBrick({});
  int calls = 0;
  moving.DoLocalMove({50, 50}, [&] { ++calls; });
  landing.DoLandingAnimation([&] { ++calls; });
  walking.DoLocalPath({{10, 0}, {20, 0}}, [&] { ++calls; });
  // Two frames leave all three under way: the move needs 8, the landing delay and the path 16
  // each.
  Step(2);
  for (NumberedBrick* brick : {&moving, &landing, &walking}) runtime.ActiveScene().Destroy(brick->gameObject());
  // Longer than any of the waits, so a task that survived its brick would have called back by now.
  // The task count shows that the tasks went with their owners instead of idling on.
  Step(60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(runtime.ActiveScene().TaskCount(), 0u);
}

}  // namespace
}  // namespace numbricks
