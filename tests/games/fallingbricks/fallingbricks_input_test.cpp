// The directional input of the falling-bricks game: swipes and drags on a
// touch area with their thresholds in screen pixels, touches and slides over
// column strips, and the arrow keys, each through real input events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/headless/headless_driver.h"
#include "engine/input/input.h"
#include "engine/core/preferences.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "games/fallingbricks/input/input_controller.h"
#include "games/fallingbricks/input/pointer_input_controller.h"
#include "games/fallingbricks/input/standalone_input_controller.h"
#include "games/fallingbricks/input/tap_input_controller.h"

namespace numbricks::testing {
namespace {

using engine::Vec2;

constexpr Vec2 kPadCentre{540, 960};
constexpr Vec2 kPadSize{1000, 1000};
constexpr Vec2 kPress{300, 960};
constexpr int kStrips = 5;
constexpr Vec2 kStripsCentre{540, 300};
constexpr float kStripWidth = 100;

engine::GameObject& Placed(engine::Scene& scene, engine::GameObject& parent, const char* name, Vec2 centre, Vec2 size) {
  engine::GameObject& object = scene.CreateObject(name, &parent);
  object.rect.SetAnchors({0, 0});
  object.rect.anchoredPosition = centre;
  object.rect.sizeDelta = size;
  object.AddComponent<engine::ui::Image>();
  return object;
}

// A swipe pad, a row of strips and an unrelated element beside the strips,
// on a canvas of its own.
void BuildInputScene(engine::Scene& scene) {
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.rect.Stretch();
  canvas.AddComponent<engine::ui::Canvas>();
  Placed(scene, canvas, "Pad", kPadCentre, kPadSize).AddComponent<PointerInputController>();

  engine::GameObject& strips = scene.CreateObject("Strips", &canvas);
  strips.rect.SetAnchors({0, 0});
  strips.rect.anchoredPosition = kStripsCentre;
  strips.rect.sizeDelta = {kStripWidth * kStrips, 200};
  strips.AddComponent<TapInputController>();
  for (int i = 0; i < kStrips; ++i)
    Placed(scene, strips, "Strip", {kStripWidth * (static_cast<float>(i) + 0.5f), 100}, {kStripWidth, 200});
  Placed(scene, canvas, "Other", {kStripsCentre.x, kStripsCentre.y - 200}, {kStripWidth * kStrips, 150});
  scene.CreateObject("Keys").AddComponent<StandaloneInputController>();
}

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    runtime.GetLog().SetEcho(false);
    runtime.RegisterScene("Input", BuildInputScene);
    runtime.LoadScene("Input");
    InputCommands& commands = InputController::Commands(runtime);
    connections.emplace_back(commands.Left.Subscribe([this] { log += "L"; }));
    connections.emplace_back(commands.Right.Subscribe([this] { log += "R"; }));
    // A drop: the keys' Down, or the release of a press (which the game
    // honours only for the brick the press was made on).
    connections.emplace_back(commands.Down.Subscribe([this] { log += "D"; }));
    connections.emplace_back(commands.Release.Subscribe([this] { log += "D"; }));
    connections.emplace_back(commands.Move.Subscribe([this](int column) { log += "M" + std::to_string(column); }));
    driver.Step();
  }

  // A window that shows the canvas at scale pixels per canvas unit.
  void SetPixelsPerUnit(float scale) {
    driver.SetScreenSize(static_cast<int>(1080 * scale), static_cast<int>(1920 * scale));
  }
  Vec2 Strip(int i) {
    return engine::HeadlessDriver::Centre(runtime.ActiveScene().FindActive("Strips")->Child(static_cast<std::size_t>(i)));
  }
  Vec2 Other() { return engine::HeadlessDriver::Centre(*runtime.ActiveScene().FindActive("Other")); }
  // What one input action raised, the log cleared for the next.
  std::string Take() { return std::exchange(log, ""); }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  std::string log;
  std::vector<engine::ScopedConnection> connections;
};

// ------------------------------------------------------------------ swipes and drags

// One press on the pad: the pointer positions of the drag notifications and
// of the release, as offsets from the press in screen pixels, and what each
// action raises, "|"-separated: press | each move | release.
struct SwipeCase {
  const char* name;
  std::vector<Vec2> moves;
  Vec2 release;
  const char* raised;
};

class SwipeTest : public InputTest, public ::testing::WithParamInterface<std::tuple<SwipeCase, float>> {};

TEST_P(SwipeTest, RaisesWhatTheThresholdsSayInScreenPixels) {
  const auto& [c, scale] = GetParam();
  SetPixelsPerUnit(scale);
  // Offsets are pixels; the events carry canvas units, y up.
  const auto at = [&, scale = scale](Vec2 pixels) { return Vec2{kPress.x + pixels.x / scale, kPress.y - pixels.y / scale}; };
  std::string raised;
  driver.Down(kPress);
  raised += Take();
  for (Vec2 move : c.moves) {
    driver.Move(at(move));
    raised += "|" + Take();
  }
  driver.Up(at(c.release));
  raised += "|" + Take();
  EXPECT_EQ(raised, c.raised);
}

// Swipe threshold 20 px (a release beyond it, exclusive, is a swipe); move
// threshold 80 px (a drag step, inclusive). Screen y grows downward.
const SwipeCase kSwipes[] = {
    {"TapInPlace", {}, {0, 0}, "|D"},
    {"ReleaseRightOfSwipeThreshold", {}, {21, 0}, "|R"},
    {"ReleaseLeftOfSwipeThreshold", {}, {-21, 0}, "|L"},
    {"ReleaseExactlyOnSwipeThresholdRight", {}, {20, 0}, "|D"},
    {"ReleaseExactlyOnSwipeThresholdLeft", {}, {-20, 0}, "|D"},
    {"DragBelowMoveThresholdSwipesOnRelease", {{25, 0}, {50, 0}}, {50, 0}, "|||R"},
    {"DragJustBelowMoveThreshold", {{79, 0}}, {79, 0}, "||R"},
    {"DragExactlyOnMoveThresholdStepsAndTheReleaseRaisesNothing", {{80, 0}}, {80, 0}, "|R|"},
    {"DragLeftStepsLeft", {{-30, 0}, {-80, 0}}, {-80, 0}, "||L|"},
    {"LongJumpStepsOnceAndTheNextStepNeedsAnotherThreshold", {{250, 0}, {329, 0}, {330, 0}}, {330, 0}, "|R||R|"},
    {"DragThereAndBackStepsBothWays", {{80, 0}, {0, 0}}, {0, 0}, "|R|L|"},
    {"VerticalSwipeUpIsATap", {{0, -100}, {0, -200}}, {0, -200}, "|||D"},
    {"VerticalSwipeDownIsATap", {{0, 100}, {0, 200}}, {0, 200}, "|||D"},
    {"MostlyVerticalWithALittleDriftIsATap", {{10, -100}}, {15, -200}, "||D"},
    {"ReleasedOffTheAreaRaisesNothing", {{0, -400}}, {0, -1400}, "||"},
};

INSTANTIATE_TEST_SUITE_P(Pad, SwipeTest, ::testing::Combine(::testing::ValuesIn(kSwipes), ::testing::Values(1.0f, 0.5f, 2.0f)),
                         [](const auto& info) {
                           const float scale = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  (scale == 1.0f ? "OnePixelPerUnit" : scale < 1 ? "HalfPixelPerUnit" : "TwoPixelsPerUnit");
                         });

// ------------------------------------------------------------------ column strips

TEST_F(InputTest, PressingAStripSendsItsColumnAndLiftingDrops) {
  driver.Down(Strip(3));
  EXPECT_EQ(Take(), "M3") << "the fourth strip is column 3";
  driver.Up(Strip(3));
  EXPECT_EQ(Take(), "D");
}

TEST_F(InputTest, SlidingAcrossStripsSendsEveryColumnAndRepeatsOnTheSameStrip) {
  driver.Down(Strip(0));
  driver.Move(Strip(1));
  driver.Move(Strip(1) + Vec2{10, 0});
  driver.Move(Strip(4));
  driver.Up(Strip(4));
  EXPECT_EQ(Take(), "M0M1M1M4D");
}

TEST_F(InputTest, SlidingOffTheStripsOntoAnotherElementSendsNoColumn) {
  driver.Down(Strip(2));
  driver.Move(Other());
  driver.Move(Other() + Vec2{0, -20});
  driver.Up(Other());
  EXPECT_EQ(Take(), "M2D") << "the element beside the strips has a sibling index too, but it is no column";
}

TEST_F(InputTest, APressOutsideTheStripsAndThePadRaisesNothing) {
  driver.Click(Other());
  driver.Click({1070, 1900});
  EXPECT_EQ(Take(), "");
}

// ------------------------------------------------------------------ keys

TEST_F(InputTest, ArrowKeysOfOneFrameRaiseLeftThenRightThenDown) {
  engine::Input::Current(runtime).QueueKey(engine::Key::Down, true);
  engine::Input::Current(runtime).QueueKey(engine::Key::Right, true);
  engine::Input::Current(runtime).QueueKey(engine::Key::Left, true);
  driver.Step();
  EXPECT_EQ(Take(), "LRD");
}

TEST_F(InputTest, AHeldKeyCountsOnceAndSpaceAndReturnDropLikeDown) {
  engine::Input::Current(runtime).QueueKey(engine::Key::Left, true);
  driver.RunFor(0.5f);
  EXPECT_EQ(Take(), "L") << "holding a key does not repeat it";
  engine::Input::Current(runtime).QueueKey(engine::Key::Left, false);
  driver.Step();
  engine::Input::Current(runtime).QueueKey(engine::Key::Left, true);
  driver.Step();
  EXPECT_EQ(Take(), "L");
  for (engine::Key drop : {engine::Key::Space, engine::Key::Return}) {
    engine::Input::Current(runtime).QueueKey(drop, true);
    engine::Input::Current(runtime).QueueKey(drop, false);
    driver.Step();
    EXPECT_EQ(Take(), "D") << engine::KeyName(drop);
  }
}

TEST_F(InputTest, EachRunHasCommandsOfItsOwn) {
  engine::MemoryPreferences otherPrefs;
  std::string heard;
  {
    engine::Runtime other(otherPrefs);
    other.GetLog().SetEcho(false);
    other.RegisterScene("Input", BuildInputScene);
    other.LoadScene("Input");
    auto subscription = InputController::Commands(other).Left.Subscribe([&] { heard += "other"; });
    engine::HeadlessDriver otherDriver(other);
    otherDriver.Step();
    engine::Input::Current(other).QueueKey(engine::Key::Left, true);
    otherDriver.Step();
    EXPECT_EQ(heard, "other");
    EXPECT_EQ(log, "") << "a key in one run steers nothing in another";
  }
  engine::Input::Current(runtime).QueueKey(engine::Key::Left, true);
  driver.Step();
  EXPECT_EQ(Take(), "L");
  EXPECT_EQ(heard, "other");
}

}  // namespace
}  // namespace numbricks::testing
