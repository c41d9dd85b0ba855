// The executable from the outside: its command line, the save transfer, the
// data directory and the script hook, checked by exit status and output.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "e2e/e2e_support.h"

namespace e2e {
namespace {

// Drives the built game as a child process and judges it from outside, by exit status, standard
// output, standard error and the files a run leaves. The statuses expected are 0 for success, 1
// for a data directory that cannot be used, and 2 for a bad command line, import or script. Tests
// about saves run the game several times over the same data, so the order of runs within them
// matters: a later export shows what an earlier run stored. The capture tests send a script
// through DumpAndShot, then hand what it collected to ExpectDumpMatchesShot, which holds the scene
// dump and the picture against the expected window size.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the newline and yields nothing after a final one, so "a\nb\n" and "a\nb" both
  // give two lines and empty text gives none.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using CliTest = E2eTest;

TEST_F(CliTest, HelpAndVersionPrintToStandardOutputAndSucceed) {
  struct Case {
    std::vector<std::string> arguments;
    std::string starts;
  };
  const Case cases[] = {{{"--help"}, "Usage: numbricks "}, {{"-h"}, "Usage: numbricks "},
                        {{"--version"}, "numbricks "},       {{"-V"}, "numbricks "},
                        // Help wins over the actions that would need the data.
                        {{"--help", "--export-saves"}, "Usage: numbricks "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const auto result = RunGame(c.arguments);
    EXPECT_EQ(result.exitStatus, 0) << Describe(result);
    // Searching backwards from position 0 can match only at the very start, so the result is 0 for
    // the right prefix and npos otherwise.
    EXPECT_EQ(result.out.rfind(c.starts, 0), 0u) << result.out;
    EXPECT_EQ(result.err, "");
  }
  // The prefix check would pass for a bare program name, so the version output must also hold a
  // digit and stay on one line.
  const auto version = RunGame({"--version"});
  EXPECT_EQ(Lines(version.out).size(), 1u) << version.out;
  EXPECT_NE(version.out.find_first_of("0123456789"), std::string::npos) << version.out;
}

TEST_F(CliTest, ABadCommandLineExitsTwoWithTheProblemAndAHint) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "numbricks: unrecognized option '--frobnicate'"},
      {{"stray"}, "numbricks: unexpected argument 'stray'"},
      {{"--seed", "minus"}, "numbricks: option '--seed' requires a non-negative integer"},
      {{"--script"}, "numbricks: option '--script' requires a file"},
      {{"--export-saves", "--import-saves", "-"},
       "numbricks: '--export-saves' and '--import-saves' cannot be used together"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const auto result = RunGame(c.arguments);
    EXPECT_EQ(result.exitStatus, 2) << Describe(result);
    // Comparing the whole list fixes the number and order of the lines: the problem first, then
    // the hint, and nothing else.
    EXPECT_EQ(Lines(result.err), (std::vector<std::string>{c.message, "Try 'numbricks --help' for more information."}));
    EXPECT_EQ(result.out, "");
  }
}

// A regular file where a directory is needed makes the failure independent of permissions, so the
// cases hold even for root, whom a read-only directory would not stop.
TEST_F(CliTest, AnUnusableDataDirectoryIsAClearErrorNotACrash) {
  const auto plainFile = Work("plain");
  WriteText(plainFile, "not a directory");
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    EnvChanges env;
    std::string named;
  };
  const Case cases[] = {
      {"under a regular file", {"--data-dir", (plainFile / "saves").string(), "--export-saves"}, {},
       (plainFile / "saves").string()},
      {"a regular file", {"--data-dir", plainFile.string(), "--export-saves"}, {}, plainFile.string()},
      {"from the environment", {"--export-saves"}, {{"NUMBRICKS_DATA_DIR", (plainFile / "env").string()}},
       (plainFile / "env").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // True for the first two cases, which name the directory by option, and false for the third,
    // where it must come from the environment variable. It is set in each round before the run, so
    // no case inherits the value of the one before.
    passDataDir_ = c.env.empty();
    const auto result = RunGame(c.arguments, "", c.env);
    // Checked apart from the status, so that a process killed by a signal is reported as a crash
    // and not just as a wrong number.
    EXPECT_EQ(result.signal, 0) << Describe(result);
    EXPECT_EQ(result.exitStatus, 1) << Describe(result);
    ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
    EXPECT_EQ(result.err.rfind("numbricks: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(CliTest, ExportAfterImportGivesBackTheSameKeysAndValues) {
  // The values cover what a careless round trip would change: JSON text held inside a string, a
  // zero, a string of digits that must not become the number 7, and 2^53 + 1, which would come
  // back as 9007199254740992 if it passed through a double.
  const nlohmann::json saves = {
      {"UserProgress", R"({"coins":12,"purchasedItems":["no_ads"]})"},
      {"Lines", R"({"score":40,"topScore":96})"},
      {"Sfx", 0},
      {"digits", "007"},
      {"big", 9007199254740993LL},
  };
  WriteText(Work("saves.json"), saves.dump(2));
  auto imported = RunGame({"--import-saves", Work("saves.json").string()});
  ASSERT_EQ(imported.exitStatus, 0) << Describe(imported);
  EXPECT_EQ(imported.out, "");

  auto exported = RunGame({"--export-saves"});
  ASSERT_EQ(exported.exitStatus, 0) << Describe(exported);
  // Parsed values are compared, so key order and spacing are free, but a key added by the program
  // itself fails the test just as a lost one does.
  EXPECT_EQ(nlohmann::json::parse(exported.out), saves) << exported.out;

  // Standard input works the same way and leaves other keys alone.
  imported = RunGame({"--import-saves", "-"}, R"({"Sfx": 1, "extra": "x"})");
  ASSERT_EQ(imported.exitStatus, 0) << Describe(imported);
  exported = RunGame({"--export-saves"});
  auto expected = saves;
  expected["Sfx"] = 1;
  expected["extra"] = "x";
  EXPECT_EQ(nlohmann::json::parse(exported.out), expected) << exported.out;
}

TEST_F(CliTest, TheReducedMotionOptionIsKeptInTheSavesUntilTurnedOff) {
  // Reads the stored setting through an export. It returns a value, so it has to use EXPECT:
  // gtest's ASSERT macros need a function that returns void.
  auto setting = [this] {
    auto exported = RunGame({"--export-saves"});
    EXPECT_EQ(exported.exitStatus, 0) << Describe(exported);
    const auto saves = nlohmann::json::parse(exported.out);
    // -1 stands for a key that is absent, which keeps "never stored" apart from a stored 0.
    return saves.contains("ReducedMotion") ? saves["ReducedMotion"].get<int>() : -1;
  };
  // The three runs build on each other: the first stores 1, the second must leave it, and the
  // third must replace it with 0.
  ASSERT_EQ(RunScript("wait 0.1\nquit\n", {"--reduced-motion"}).exitStatus, 0);
  EXPECT_EQ(setting(), 1);
  ASSERT_EQ(RunScript("wait 0.1\nquit\n", {}).exitStatus, 0);
  EXPECT_EQ(setting(), 1) << "a later run without the option keeps it";
  ASSERT_EQ(RunScript("wait 0.1\nquit\n", {"--no-reduced-motion"}).exitStatus, 0);
  EXPECT_EQ(setting(), 0);
}

TEST_F(CliTest, ABadImportFileExitsTwoAndChangesNothing) {
  // Sfx starts at 1 while the bad objects below carry Sfx 0, so an import that wrote its first
  // keys before meeting the problem would show up as a changed export.
  WriteText(Work("good.json"), R"({"UserProgress": "{\"coins\":3}", "Sfx": 1})");
  ASSERT_EQ(RunGame({"--import-saves", Work("good.json").string()}).exitStatus, 0);
  const std::string before = RunGame({"--export-saves"}).out;
  // Without this, an export that printed nothing would compare equal after every bad import.
  ASSERT_NE(before, "");

  // Text that does not parse comes first, then valid JSON that is not an object, then objects with
  // a value that is neither a string nor an integer.
  const char* bad[] = {
      "this is not JSON",
      R"({"Sfx": 0, "UserProgress": "{}")",  // cut short
      R"(["Sfx", 0])",
      R"("just a string")",
      R"({"Sfx": 0, "ratio": 1.5})",
      R"({"Sfx": 0, "nested": {"a": 1}})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    WriteText(Work("bad.json"), text);
    const auto result = RunGame({"--import-saves", Work("bad.json").string()});
    EXPECT_EQ(result.exitStatus, 2) << Describe(result);
    ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
    EXPECT_EQ(result.err.rfind("numbricks: ", 0), 0u) << result.err;
    EXPECT_EQ(RunGame({"--export-saves"}).out, before);
  }
  const auto missing = RunGame({"--import-saves", Work("missing.json").string()});
  EXPECT_EQ(missing.exitStatus, 2) << Describe(missing);
  EXPECT_NE(missing.err.find("missing.json"), std::string::npos) << missing.err;
  EXPECT_EQ(RunGame({"--export-saves"}).out, before);
}

TEST_F(CliTest, AScriptWithABadLineExitsTwoNamingTheLineBeforeAnythingRuns) {
  const auto dump = Work("early.json");
  const auto result = RunScript("# setup\ndump " + dump.string() + "\nwait 0.5\njump 3\nquit\n");
  EXPECT_EQ(result.exitStatus, 2) << Describe(result);
  EXPECT_EQ(Lines(result.err), (std::vector<std::string>{"numbricks: script line 4: unknown command 'jump'"}));
  EXPECT_FALSE(std::filesystem::exists(dump)) << "the script must be read whole before the first line runs";

  const auto missing = RunGame({"--script", Work("nope.txt").string()});
  EXPECT_EQ(missing.exitStatus, 2) << Describe(missing);
  EXPECT_NE(missing.err.find("nope.txt"), std::string::npos) << missing.err;
}

// The script is well formed, so the error can come only when the tap runs and looks for its
// object; the status is still 2, as for a script that cannot be read.
TEST_F(CliTest, TappingAnObjectThatIsNotThereStopsTheRunNamingTheLine) {
  const auto result = RunScript("wait 0.2\ntap NoSuchObjectAnywhere\nquit\n");
  EXPECT_EQ(result.exitStatus, 2) << Describe(result);
  EXPECT_NE(result.err.find("numbricks: script line 2: no active object named 'NoSuchObjectAnywhere'"),
            std::string::npos)
      << result.err;
}

// Runs dump and shot without a display and checks the files agree with the window.
struct Capture {
  RunResult result;
  // Stays null when the run wrote no dump.
  nlohmann::json dump;
  std::optional<Picture> shot;
};

// The run is passed in as a function so that tests of both fixtures, with and without a real
// window, can lend their own RunScript.
Capture DumpAndShot(const std::function<RunResult(const std::string&, std::vector<std::string>)>& run,
                    const std::filesystem::path& dump, const std::filesystem::path& shot,
                    std::vector<std::string> arguments, bool quit) {
  Capture capture;
  // No wait separates dump and shot, so both describe the scene at nearly the same moment.
  capture.result = run("wait 0.5\ndump " + dump.string() + "\nshot " + shot.string() + "\n" + (quit ? "quit\n" : ""),
                       std::move(arguments));
  // A failed run may leave no files. Skipping them here lets ExpectDumpMatchesShot report the exit
  // status and output of the process instead.
  if (std::filesystem::exists(dump)) capture.dump = LoadJson(dump);
  std::string error;
  if (std::filesystem::exists(shot)) capture.shot = LoadPng(shot, error);
  return capture;
}

// A failed ASSERT leaves this helper but not the test that called it, so callers must still check
// that there is a shot before they use it.
void ExpectDumpMatchesShot(const Capture& c, int width, int height) {
  ASSERT_EQ(c.result.exitStatus, 0) << Describe(c.result);
  ASSERT_TRUE(c.shot.has_value());
  EXPECT_EQ(c.shot->width, width);
  EXPECT_EQ(c.shot->height, height);
  EXPECT_GT(c.shot->DistinctColours(), 1u) << "the shot shows nothing drawn";
  // The canvas keeps its portrait size whatever the window's pixels, but windows with an aspect of
  // 1.25 or more get a wider one, so this helper suits portrait and square windows.
  EXPECT_EQ(c.dump["canvas"], (nlohmann::json{{"width", 1080}, {"height", 1920}}));
  EXPECT_EQ(c.dump["window"], (nlohmann::json{{"width", width}, {"height", height}}));
  const auto& objects = c.dump["objects"];
  ASSERT_TRUE(objects.is_array());
  ASSERT_FALSE(objects.empty());
  bool camera = false;
  for (const auto& o : objects) {
    ASSERT_TRUE(o.contains("path") && o.contains("name") && o.contains("components") && o.contains("rect")) << o;
    const std::string path = o["path"], name = o["name"];
    // The path must end in the object's own name: "Blocks/Slot0" with the name "Slot0" is compared
    // from index 12 - 5 = 7. The size test comes first because the unsigned subtraction would wrap
    // for a name longer than its path.
    EXPECT_TRUE(path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) << o;
    ASSERT_EQ(o["rect"].size(), 4u) << o;
    // Index 2 is the width, after x and y.
    EXPECT_GE(o["rect"][2].get<double>(), 0) << o;
    if (o.contains("color")) {
      EXPECT_EQ(o["color"].get<std::string>().size(), 9u) << o;
    }
    for (const auto& component : o["components"]) camera = camera || component == "Camera";
  }
  EXPECT_TRUE(camera) << "the scene has a camera";
}

TEST_F(CliTest, WithoutADisplayAScriptStillDumpsShootsAndEnds) {
  auto run = [this](const std::string& s, std::vector<std::string> a) { return RunScript(s, std::move(a)); };
  // No quit line: without a display the game ends after the last line.
  const auto c = DumpAndShot(run, Work("scene.json"), Work("scene.png"), {"--seed", "7"}, false);
  ExpectDumpMatchesShot(c, 540, 960);
  if (c.shot) KeepArtifact(Work("scene.png"));
}

TEST_F(CliTest, DumpRectanglesFollowTheWindowSize) {
  auto run = [this](const std::string& s, std::vector<std::string> a) { return RunScript(s, std::move(a)); };
  // Both runs use the same seed so that they build the same objects in the same order, which lets
  // the loop below pair them by index.
  const auto big = DumpAndShot(run, Work("big.json"), Work("big.png"), {"--seed", "3", "--window", "540x960"},
                               true);
  const auto small = DumpAndShot(run, Work("small.json"), Work("small.png"),
                                 {"--seed", "3", "--window", "270x480"}, true);
  ExpectDumpMatchesShot(big, 540, 960);
  ExpectDumpMatchesShot(small, 270, 480);
  const auto& a = big.dump["objects"];
  const auto& b = small.dump["objects"];
  // Fatal, because the loop indexes both lists up to the size of the first.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i]["path"], b[i]["path"]);
    // 540 is twice 270, so x, y, width and height must all double: an edge at 150 in the small
    // window belongs at 300 in the big one, give or take 0.05.
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(a[i]["rect"][k].get<double>(), 2 * b[i]["rect"][k].get<double>(), 0.05) << a[i] << b[i];
  }
}

using WindowTest = WindowE2eTest;

TEST_F(WindowTest, AScriptDumpsAndShootsTheRealWindowAndQuits) {
  auto run = [this](const std::string& s, std::vector<std::string> a) { return RunScript(s, std::move(a)); };
  const auto c = DumpAndShot(run, Work("window.json"), Work("window.png"), {"--seed", "11"}, true);
  ExpectDumpMatchesShot(c, 540, 960);
  if (c.shot) KeepArtifact(Work("window.png"));
}

// A window asked larger than the screen opens at the largest size of its
// shape that the screen shows (the private screen is 1920x1200), not as a
// gigabyte of pixels nobody sees; scripts and scripted points still work.
TEST_F(WindowTest, AWindowLargerThanTheScreenOpensScaledDownToIt) {
  auto run = [this](const std::string& s, std::vector<std::string> a) { return RunScript(s, std::move(a)); };
  const auto c = DumpAndShot(run, Work("huge.json"), Work("huge.png"), {"--seed", "5", "--window", "16384x16384"},
                             true);
  // The request is square, so the screen's shorter side decides: the smaller of 1920 and 1200
  // gives 1200x1200.
  ExpectDumpMatchesShot(c, 1200, 1200);
  // Scaling down is a notice and not a failure: the message goes to standard error while the run
  // still exits with 0.
  EXPECT_NE(c.result.err.find("16384x16384 does not fit on the screen"), std::string::npos) << c.result.err;
}

}  // namespace
}  // namespace e2e
