// The texts a desktop reads about the game, as the build makes them: each
// passes its validator without an error or a warning, the manual page
// covers the command line the binary really has, and the metainfo's
// screenshots are the pictures the game's own script takes.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "packaging/packaging_support.h"

namespace packaging {
namespace {

// Renders the manual page as man would show it, warnings on; stderr holds
// what groff found wrong.
e2e::RunResult RenderManualPage(int width) {
  return RunTool({"man", "--warnings", "-E", "UTF-8", "-l", NUMBRICKS_MANUAL_PAGE},
                 {{"LC_ALL", "C.UTF-8"}, {"MANROFFSEQ", ""}, {"MANWIDTH", std::to_string(width)},
                  {"MANPAGER", "cat"}, {"PAGER", "cat"}});
}

TEST(DesktopTextsTest, EachPassesItsValidatorWithoutErrorsOrWarnings) {
  struct Case {
    const char* what;
    std::vector<std::string> command;
    // Lines of the tool's output that report a problem; none may appear.
    std::regex problem;
  };
  const Case cases[] = {
      // desktop-file-validate prints nothing at all for a clean file.
      {"desktop entry", {"desktop-file-validate", NUMBRICKS_DESKTOP_FILE}, std::regex(".")},
      // Errors, warnings and infos, and the pedantic notes too.
      {"metainfo",
       {"appstreamcli", "validate", "--no-net", "--pedantic", NUMBRICKS_METAINFO_FILE},
       std::regex(R"((^|\n)\s*[EWIP]: )")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = RunTool(c.command);
    EXPECT_EQ(result.exitStatus, 0) << e2e::Describe(result);
    EXPECT_FALSE(std::regex_search(result.out + result.err, c.problem)) << e2e::Describe(result);
  }
  SCOPED_TRACE("manual page");
  const auto manual = RenderManualPage(80);
  EXPECT_EQ(manual.exitStatus, 0) << e2e::Describe(manual);
  EXPECT_EQ(manual.err, "") << "groff's warnings";
  EXPECT_NE(manual.out.find("NUMBRICKS(6)"), std::string::npos) << manual.out;
}

// Cut into its sections by the headings man prints flush left.
std::map<std::string, std::string> Sections(const std::string& page) {
  std::map<std::string, std::string> sections;
  std::istringstream lines(page);
  std::string current;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.front() != ' ') current = line;
    else sections[current] += line + "\n";
  }
  return sections;
}

// Every NUMBRICKS_ name the game's own sources (not its tests or
// benchmarks) spell out as text: the settings it reads from the environment.
std::set<std::string> VariablesTheGameReads() {
  namespace fs = std::filesystem;
  const std::regex name(R"re("(NUMBRICKS_[A-Z_]+)")re");
  std::set<std::string> names;
  const fs::path source = NUMBRICKS_SOURCE_DIR;
  for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator(); ++it) {
    const std::string leaf = it->path().filename().string();
    if (it->is_directory() && (leaf == "tests" || leaf == "bench" || leaf.rfind("build", 0) == 0 || leaf[0] == '.')) {
      it.disable_recursion_pending();
      continue;
    }
    const auto extension = it->path().extension();
    if (!it->is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    const std::string text = ReadText(it->path());
    for (auto m = std::sregex_iterator(text.begin(), text.end(), name); m != std::sregex_iterator(); ++m)
      names.insert((*m)[1].str());
  }
  return names;
}

TEST(DesktopTextsTest, ManualPageCoversTheCommandLineTheSettingsAndTheExitStatuses) {
  const auto help = e2e::RunProcess({NUMBRICKS_BINARY, "--help"}, {}, "", kToolTimeout);
  ASSERT_EQ(help.exitStatus, 0) << e2e::Describe(help);
  // Wide enough that no option is broken over two lines.
  const auto manual = RenderManualPage(400);
  ASSERT_EQ(manual.exitStatus, 0) << e2e::Describe(manual);
  auto sections = Sections(manual.out);

  const std::vector<std::string> options = OptionsOf(help.out);
  ASSERT_GE(options.size(), 10u) << "the help lists the options:\n" << help.out;
  const std::regex word(R"((^|[\s,])(-[-a-zA-Z]+)(?=[\s,=]|$))");
  std::set<std::string> documented;
  const std::string& optionsSection = sections["OPTIONS"];
  for (auto it = std::sregex_iterator(optionsSection.begin(), optionsSection.end(), word);
       it != std::sregex_iterator(); ++it)
    documented.insert((*it)[2].str());
  for (const std::string& option : options) EXPECT_TRUE(documented.count(option)) << option << " is not in OPTIONS";

  const std::set<std::string> variables = VariablesTheGameReads();
  for (const char* known : {"NUMBRICKS_DATA_DIR", "NUMBRICKS_FONT", "NUMBRICKS_RENDERER", "NUMBRICKS_AD_SETTINGS"})
    EXPECT_TRUE(variables.count(known)) << known << " is not found in the sources: the search is broken";
  for (const std::string& variable : variables)
    EXPECT_TRUE(std::regex_search(sections["ENVIRONMENT"], std::regex("(^|\\n)       " + variable + "\\n")))
        << variable << " is not an entry of ENVIRONMENT";
  EXPECT_NE(sections["FILES"].find("prefs.sqlite3"), std::string::npos) << "the saves";
  EXPECT_NE(sections["FILES"].find("ads.json"), std::string::npos) << "the shipped ad settings";

  // Every status the help names, as an entry of its own.
  const std::string statusText = help.out.substr(help.out.find("Exit status:"));
  const std::regex status(R"((\d+) (on|when|for))");
  int named = 0;
  for (auto it = std::sregex_iterator(statusText.begin(), statusText.end(), status); it != std::sregex_iterator(); ++it) {
    ++named;
    const std::regex entry("(^|\\n)       " + (*it)[1].str() + "  ");
    EXPECT_TRUE(std::regex_search(sections["EXIT STATUS"], entry)) << "exit status " << (*it)[1] << "\n"
                                                                    << sections["EXIT STATUS"];
  }
  EXPECT_GE(named, 3) << statusText;
}

// Text that a regular expression matches as it is.
std::string Literally(const std::string& text) {
  return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// The help lists the games with keys of their own from the catalogue; the
// page, written from the same catalogue, tells each of them the same.
TEST(DesktopTextsTest, ManualPageTellsEveryGamesOwnKeysAsTheHelpDoes) {
  const auto help = e2e::RunProcess({NUMBRICKS_BINARY, "--help"}, {}, "", kToolTimeout);
  ASSERT_EQ(help.exitStatus, 0) << e2e::Describe(help);
  const auto manual = RenderManualPage(400);
  ASSERT_EQ(manual.exitStatus, 0) << e2e::Describe(manual);
  const std::string keys = Sections(manual.out)["KEYS"];
  ASSERT_NE(keys, "") << manual.out;

  const std::size_t list = help.out.find("A game's own keys:\n");
  ASSERT_NE(list, std::string::npos) << help.out;
  std::istringstream lines(help.out.substr(list));
  std::string line;
  std::getline(lines, line);  // the heading
  int games = 0;
  while (std::getline(lines, line) && line.rfind("  ", 0) == 0) {
    ++games;
    const std::size_t colon = line.find(": ");
    ASSERT_NE(colon, std::string::npos) << line;
    const std::string game = line.substr(2, colon - 2), own = line.substr(colon + 2);
    // At this width man sets the game's name and its keys on one line, apart by spaces.
    EXPECT_TRUE(std::regex_search(keys, std::regex("\n +" + Literally(game) + " +" + Literally(own) + "\\.\n")))
        << game << ": " << own << "\n" << keys;
  }
  EXPECT_GE(games, 1) << help.out;
}

TEST(DesktopTextsTest, MetainfoScreenshotsAreThePicturesTheGamesScriptTakes) {
  const std::string metainfo = ReadText(NUMBRICKS_METAINFO_FILE);
  const std::string script = ReadText(std::filesystem::path(NUMBRICKS_SOURCE_DIR) / "docs" / "screenshots.script");
  const std::regex image(R"(<image[^>]*>[^<]*/([^/<]+\.png)</image>)");
  int images = 0;
  for (auto it = std::sregex_iterator(metainfo.begin(), metainfo.end(), image); it != std::sregex_iterator(); ++it) {
    ++images;
    const std::string name = (*it)[1].str();
    EXPECT_NE(script.find("shot docs/" + name + "\n"), std::string::npos) << name << " is not taken by the script";
    std::string error;
    const auto picture = e2e::LoadPng(std::filesystem::path(NUMBRICKS_SOURCE_DIR) / "docs" / name, error);
    EXPECT_TRUE(picture) << error;
  }
  EXPECT_GE(images, 1) << metainfo;
}

}  // namespace
}  // namespace packaging
