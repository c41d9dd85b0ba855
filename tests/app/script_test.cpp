// The test script: which lines read, which stop the run (and where), and how
// the runner turns them into frames and input.

#include "app/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace numbricks::app {
namespace {

using Kind = ScriptCommand::Kind;
using engine::Vec2;

// One command of each kind is mixed with the layouts a script may use: comments, a blank line, a
// carriage return, leading spaces and a tab between words. The checks below then go through the
// parsed commands by index.
TEST(ScriptParse, EveryCommandReadsWithItsArguments) {
  const auto result = ParseScript(
      "# a comment line\n"
      "\n"
      "wait 1.5\n"
      "click 100 200   # trailing comment\n"
      "down 1 2\n"
      "up 3 4\r\n"
      "move -5 1e2\n"
      "drag 10 20 30 40 0.25\n"
      "tap Board/Cell_3\n"
      "key Left\n"
      "  shot out/a.png\n"
      "dump\tscene.json\n"
      "quit\n");
  ASSERT_EQ(result.error, "");
  const auto& c = result.script.commands;
  // The comment and the blank line yield no command, and the indexing below relies on this count.
  ASSERT_EQ(c.size(), 11u);
  const Kind kinds[] = {Kind::Wait, Kind::Click, Kind::Down, Kind::Up, Kind::Move, Kind::Drag,
                        Kind::Tap,  Kind::Key,   Kind::Shot, Kind::Dump, Kind::Quit};
  for (std::size_t i = 0; i < c.size(); ++i) {
    EXPECT_EQ(c[i].kind, kinds[i]) << i;
    EXPECT_EQ(c[i].line, static_cast<int>(i) + 3) << "lines count comments and blanks too";
  }
  EXPECT_FLOAT_EQ(c[0].seconds, 1.5f);
  EXPECT_EQ(c[1].from, Vec2(100, 200));
  // This line ended in a carriage return and a newline; the return must not become part of the
  // number 4.
  EXPECT_EQ(c[3].from, Vec2(3, 4));
  // Coordinates may be negative or in exponent form: 1e2 reads as 100.
  EXPECT_EQ(c[4].from, Vec2(-5, 100));
  EXPECT_EQ(c[5].from, Vec2(10, 20));
  EXPECT_EQ(c[5].to, Vec2(30, 40));
  EXPECT_FLOAT_EQ(c[5].seconds, 0.25f);
  EXPECT_EQ(c[6].argument, "Board/Cell_3");
  EXPECT_EQ(c[7].key, engine::Key::Left);
  EXPECT_EQ(c[8].argument, "out/a.png");
  EXPECT_EQ(c[9].argument, "scene.json");
}

// The text is a std::string because one case is put together at run time. The error is the whole
// expected message, not a part of it.
struct BadScript {
  std::string text;
  const char* error;
};

TEST(ScriptParse, AnUnreadableLineIsReportedWithItsNumberAndNothingRuns) {
  // Command and key names are case-sensitive, as Click and left show. In the last case 100 nines
  // and an x make 101 bytes, so the message quotes only the head of the word and adds its full
  // length.
  const BadScript cases[] = {
      {"jump 1 2\n", "script line 1: unknown command 'jump'"},
      {"wait 1\n\n# note\nClick 1 2\n", "script line 4: unknown command 'Click'"},
      {"click 1\n", "script line 1: 'click' takes 2 arguments (X Y), got 1"},
      {"wait 1\nclick 1 2 3\n", "script line 2: 'click' takes 2 arguments (X Y), got 3"},
      {"drag 1 2 3 4\n", "script line 1: 'drag' takes 5 arguments (X1 Y1 X2 Y2 SECONDS), got 4"},
      {"wait\n", "script line 1: 'wait' takes 1 argument (SECONDS), got 0"},
      {"tap\n", "script line 1: 'tap' takes 1 argument (NAME), got 0"},
      {"shot a.png b.png\n", "script line 1: 'shot' takes 1 argument (FILE), got 2"},
      {"quit now\n", "script line 1: 'quit' takes no arguments, got 1"},
      {"click 1 two\n", "script line 1: 'two' is not a number"},
      {"click 1px 2\n", "script line 1: '1px' is not a number"},
      {"wait nan\n", "script line 1: 'nan' is not a number"},
      {"move inf 0\n", "script line 1: 'inf' is not a number"},
      {"wait -1\n", "script line 1: a duration cannot be negative ('-1')"},
      {"drag 0 0 1 1 -0.5\n", "script line 1: a duration cannot be negative ('-0.5')"},
      {"key Q\n", "script line 1: unknown key 'Q'"},
      {"key left\n", "script line 1: unknown key 'left'"},
      // The first bad line wins even when a later one is bad too.
      {"wait 1\nwait x\nfly\n", "script line 2: 'x' is not a number"},
      // Durations past a day are mistakes; numbers past a float's range are no numbers.
      {"wait 86401\n", "script line 1: a duration cannot be longer than a day ('86401')"},
      {"drag 0 0 1 1 1e6\n", "script line 1: a duration cannot be longer than a day ('1e6')"},
      {"wait 1e39\n", "script line 1: '1e39' is not a number"},
      {"wait infinity\n", "script line 1: 'infinity' is not a number"},
      // Bytes that would break or hide the message are shown escaped, long words cut.
      {"click \xff\x1b[2J 1\n", "script line 1: '\\xff\\x1b[2J' is not a number"},
      {"jump\u202eevil\n", "script line 1: unknown command 'jump\\u202eevil'"},
      {"key it's\n", "script line 1: unknown key 'it\\'s'"},
      {"wait " + std::string(100, '9') + "x\n",
       "script line 1: '9999999999999999999999999999999999999999999999999999999999999999'... (101 bytes) is not a number"},
  };
  for (const BadScript& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = ParseScript(c.text);
    EXPECT_EQ(result.error, c.error);
    EXPECT_TRUE(result.script.commands.empty());
  }
}

TEST(ScriptParse, AByteOrderMarkIsReadAsTheStartOfTheFile) {
  // 86400 is 24 times 3600 and still accepted, while the table above has 86401 refused, so the
  // limit itself is allowed.
  const auto result = ParseScript("\xEF\xBB\xBFwait 86400\nquit\n");
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.script.commands.size(), 2u);
  EXPECT_EQ(result.script.commands[0].kind, Kind::Wait);
  EXPECT_FLOAT_EQ(result.script.commands[0].seconds, 86400.f) << "a day is the longest wait";
  // Only at the start: elsewhere the mark is a stray byte sequence.
  EXPECT_EQ(ParseScript("wait 1\n\xEF\xBB\xBFquit\n").error, "script line 2: unknown command '\\ufeffquit'");
}

TEST(ScriptParse, AMissingFileIsAnErrorNamingIt) {
  const auto result = LoadScript("/nonexistent/dir/script.txt");
  // Looks for the start of the message only, leaving open what reason follows the path.
  EXPECT_NE(result.error.find("cannot read script '/nonexistent/dir/script.txt'"), std::string::npos) << result.error;
}

TEST(ScriptParse, WhatIsNoRegularFileIsRefusedBeforeItIsRead) {
  // A device would fill memory, a directory used to run as an empty script.
  for (const std::string path : {"/dev/zero", "/dev/urandom", "/tmp"}) {
    const auto result = LoadScript(path);
    // The paths exist, so the message must give the file's type as the reason.
    EXPECT_EQ(result.error, "cannot read script '" + path + "': not a regular file");
    EXPECT_TRUE(result.script.commands.empty());
  }
}

// Records what the pointer does to a full-canvas element.
struct PointerLog : engine::Component,
                    engine::ui::PointerDownHandler,
                    engine::ui::PointerUpHandler,
                    engine::ui::PointerClickHandler {
  // The two lists run in parallel: the position at an index belongs to the event at the same
  // index, so Note must add to both.
  std::vector<std::string> events;
  std::vector<Vec2> positions;
  void Note(const char* what, const engine::ui::PointerEventData& data) {
    events.push_back(what);
    positions.push_back(data.position);
  }
  void OnPointerDown(const engine::ui::PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(const engine::ui::PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(const engine::ui::PointerEventData& d) override { Note("click", d); }
};

// Stands in for the window: counts frames, keeps shot and dump requests and
// can play the player closing the window.
class FakeHost : public ScriptHost {
 public:
  explicit FakeHost(engine::Runtime& runtime) : runtime_(runtime) {}
  // Stands for one frame of the window. False means the window has closed, and then no frame runs
  // and none is counted.
  bool StepFixed(float seconds) override {
    // A negative limit never closes. With a limit of 30, thirty calls run a frame and the next one
    // returns false.
    if (closeAfterFrames >= 0 && frames >= closeAfterFrames) return false;
    ++frames;
    lastFrame = seconds;
    // Runs the engine's frame, without which queued input would reach no component and no time
    // would pass.
    runtime_.Frame(seconds);
    return true;
  }
  bool SaveShot(const std::string& path, std::string& error) override {
    // The request is noted before the outcome is decided, so a failed shot shows up in the list
    // too.
    saved.push_back("shot " + path);
    if (failShots) error = "cannot write '" + path + "'";
    return !failShots;
  }
  bool SaveDump(const std::string& path, std::string& error) override {
    (void)error;
    saved.push_back("dump " + path);
    return true;
  }

  int frames = 0;
  float lastFrame = 0;
  int closeAfterFrames = -1;
  bool failShots = false;
  std::vector<std::string> saved;

 private:
  // Borrowed, so the runtime has to outlive the host; the fixture below declares it first for that
  // reason.
  engine::Runtime& runtime_;
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // The background covers the canvas and has an image, so pointer events anywhere on it reach the
  // log. Board and Cell carry no graphic, and a tap on the cell is therefore recorded by the
  // background behind it.
  void SetUp() override {
    auto& back = runtime.ActiveScene().CreateObject("Background");
    back.rect.Stretch();
    back.AddComponent<engine::ui::Image>();
    log = &back.AddComponent<PointerLog>();
    auto& board = runtime.ActiveScene().CreateObject("Board");
    board.rect.Stretch();
    auto& cell = runtime.ActiveScene().CreateObject("Cell", &board);
    cell.rect.SetAnchors({0, 0});
    cell.rect.anchoredPosition = {300, 400};  // centre, canvas units from the bottom left
    cell.rect.sizeDelta = {100, 100};
  }

  // Each call makes a new runner on the same runtime and host, so frame counts, saved requests and
  // scene changes carry over from one call to the next. A parse error is recorded as a test
  // failure, and the run goes on with whatever the parser returned.
  ScriptOutcome Run(const std::string& text) {
    const auto parsed = ParseScript(text);
    EXPECT_EQ(parsed.error, "");
    return ScriptRunner(runtime, host).Run(parsed.script);
  }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  FakeHost host{runtime};
  PointerLog* log = nullptr;
};

TEST_F(ScriptRunnerTest, PointsAreReadFromTheTopLeftOfTheCanvas) {
  const auto outcome = Run("click 100 200\ndown 0 0\nmove 1080 1920\n");
  EXPECT_EQ(outcome.end, ScriptOutcome::End::Finished);
  ASSERT_EQ(log->events, (std::vector<std::string>{"down", "up", "click", "down"}));
  // Script y runs down from the top while the engine's runs up, so 200 on a canvas 1920 high
  // becomes 1720.
  EXPECT_EQ(log->positions.front(), Vec2(100, 1720));
  EXPECT_EQ(log->positions[3], Vec2(0, 1920));
  // The log has no handler for moves, so the last position is read from the event system. The
  // script's bottom right corner is (1080, 0) in canvas units.
  EXPECT_EQ(engine::ui::EventSystem::Current(runtime).PointerPosition(), Vec2(1080, 0));
  EXPECT_EQ(host.frames, 3) << "a click is one frame, as are down and move";
}

TEST_F(ScriptRunnerTest, WaitAdvancesFixedSixtiethsOfASecond) {
  Run("wait 1\nwait 0\nwait 0.5\n");
  // 60 frames, then none for the zero wait, then 30. Ninety sixtieths give the 1.5 seconds checked
  // below.
  EXPECT_EQ(host.frames, 90);
  EXPECT_FLOAT_EQ(host.lastFrame, 1.0f / 60.0f);
  EXPECT_NEAR(runtime.GetTime().TimeSinceStart(), 1.5, 1e-4);
}

TEST_F(ScriptRunnerTest, DragPressesMovesInStepsAndReleasesAtTheEnd) {
  Run("drag 100 100 400 100 0.1\n");
  // One frame presses, 0.1 seconds give six frames of movement, and one more releases.
  EXPECT_EQ(host.frames, 1 + 6 + 1);
  // Only a lower bound, so the test does not settle whether a click follows the release.
  ASSERT_GE(log->events.size(), 2u);
  EXPECT_EQ(log->events[0], "down");
  EXPECT_EQ(log->events[1], "up");
  EXPECT_EQ(log->positions.front(), Vec2(100, 1820));
  // The last event comes at the end point, not where the drag began, whether it is the release or
  // a click after it.
  EXPECT_EQ(log->positions.back(), Vec2(400, 1820));
  EXPECT_EQ(engine::ui::EventSystem::Current(runtime).PointerPosition(), Vec2(400, 1820));
}

TEST_F(ScriptRunnerTest, TapClicksTheCentreOfTheNamedObject) {
  Run("tap Board/Cell\n");
  ASSERT_EQ(log->events, (std::vector<std::string>{"down", "up", "click"}));
  // The cell's centre is already in canvas units from the bottom left, so the tap must land there
  // without the flip that script points get.
  EXPECT_EQ(log->positions[2], Vec2(300, 400));
}

TEST_F(ScriptRunnerTest, TappingAMissingOrInactiveObjectFailsNamingTheLine) {
  // Only the parent is switched off. The cell itself stays active, yet it must not be found.
  runtime.ActiveScene().FindActive("Board")->SetActive(false);
  const auto outcome = Run("wait 0.1\n\ntap Cell\nshot never.png\n");
  EXPECT_EQ(outcome.end, ScriptOutcome::End::Failed);
  EXPECT_EQ(outcome.error, "script line 3: no active object named 'Cell'");
  // A target that is not found ends with status 2, while a shot that cannot be written, tested
  // further down, ends with 1.
  EXPECT_EQ(outcome.exitStatus, 2);
  EXPECT_TRUE(host.saved.empty()) << "nothing runs after the failing line";
}

TEST_F(ScriptRunnerTest, KeysArePressedForOneFrameThenReleased) {
  std::vector<std::string> seen;
  // The key state is asked for inside the handler, to show that the key already counts as held
  // when the event goes out.
  engine::Input::Current(runtime).KeyPressed.Subscribe([&](engine::Key key) {
    seen.push_back(engine::KeyName(key) + (engine::Input::Current(runtime).GetKey(key) ? " held" : " not held"));
  });
  Run("key Right\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"Right held"}));
  EXPECT_FALSE(engine::Input::Current(runtime).GetKey(engine::Key::Right));
  // One frame with the key down and one for its release; the list above shows that only the press
  // raised the event.
  EXPECT_EQ(host.frames, 2);
}

TEST_F(ScriptRunnerTest, ShotsAndDumpsGoToTheHostAndAFailedShotStopsTheRun) {
  auto outcome = Run("dump a.json\nshot a.png\n");
  EXPECT_EQ(outcome.end, ScriptOutcome::End::Finished);
  EXPECT_EQ(host.saved, (std::vector<std::string>{"dump a.json", "shot a.png"}));
  host.failShots = true;
  outcome = Run("wait 0\nshot /x/b.png\ndump b.json\n");
  EXPECT_EQ(outcome.end, ScriptOutcome::End::Failed);
  // The host's own message is kept, with the script line put in front.
  EXPECT_EQ(outcome.error, "script line 2: cannot write '/x/b.png'");
  EXPECT_EQ(outcome.exitStatus, 1);
  // The shot is still the last request, so the dump after it was not attempted.
  EXPECT_EQ(host.saved.back(), "shot /x/b.png");
}

TEST_F(ScriptRunnerTest, QuitLineOrAQuittingGameEndsTheRunEarly) {
  auto outcome = Run("wait 0.05\nquit\ndump late.json\n");
  EXPECT_EQ(outcome.end, ScriptOutcome::End::Quit);
  EXPECT_TRUE(host.saved.empty());

  struct QuitsSoon : engine::Component {
    int frames = 0;
    void Frame() override {
      // Quits on the component's fifth frame, in the middle of the wait.
      if (++frames == 5) runtime().Quit();
    }
  };
  runtime.ActiveScene().CreateObject("Quitter").AddComponent<QuitsSoon>();
  // The first run already counted frames on the same host, so only the difference belongs to the
  // second.
  const int before = host.frames;
  outcome = Run("wait 10\ndump late.json\n");
  EXPECT_EQ(outcome.end, ScriptOutcome::End::Quit);
  // A full wait of 10 seconds would take 600 frames, so the runner must notice the quit during the
  // wait and not after it.
  EXPECT_LT(host.frames - before, 10);
  EXPECT_TRUE(host.saved.empty());
}

TEST_F(ScriptRunnerTest, ClosingTheWindowStopsTheScript) {
  host.closeAfterFrames = 30;
  const auto outcome = Run("wait 5\ndump late.json\n");
  EXPECT_EQ(outcome.end, ScriptOutcome::End::WindowClosed);
  // The wait asks for 300 frames and gets 30. The refused step ends the run at once, and the dump
  // is not reached.
  EXPECT_EQ(host.frames, 30);
  EXPECT_TRUE(host.saved.empty());
}

}  // namespace
}  // namespace numbricks::app
