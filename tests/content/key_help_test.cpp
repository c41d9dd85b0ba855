// A game's own keys are told from its catalogue entry alone: on its how-to
// card, in --help and (through --help's list, see the packaging tests) in
// the manual page, and only for the games that have keys of their own.

#include "content/key_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "content/game_catalogue.h"

namespace numbricks::content {
namespace {

// The phrase of each key, in order, within text.
void ExpectTellsInOrder(const std::string& text, const std::vector<KeyUse>& keys) {
  std::size_t at = 0;
  for (const KeyUse& use : keys) {
    // Each search starts where the last phrase was found, which enforces the order. In "Keys: 1-3
    // take a figure" the phrase starts at 6, so the next is sought from there on. A miss leaves
    // the position alone, so the later phrases are still checked.
    const std::size_t found = text.find(use.keys + " " + use.does, at);
    EXPECT_NE(found, std::string::npos) << "\"" << use.keys << " " << use.does << "\" after " << at << " in: " << text;
    if (found != std::string::npos) at = found;
  }
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  // Joined by one space, so a phrase broken over two card lines is still found whole.
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

GamePreset Game(std::string name, std::vector<KeyUse> keys) {
  GamePreset game;
  game.name = name;
  // Unlike the name, so a test can tell which of the two the help prints.
  game.displayName = name + " shown";
  game.howTo.keys = std::move(keys);
  return game;
}

// The card's two key lines.
constexpr std::size_t kCardLines = 2;

TEST(KeyHelp, TheCardTellsAGamesOwnKeysFirstAndTheShellsWhereTheyFit) {
  struct Case {
    GamePreset game;
    bool shellToo;
  };
  // One short entry leaves room for the shell's keys, five entries do not, and a game with none
  // gets no lines at all.
  const Case cases[] = {
      {Game("Short", {{"1-3", "take a figure"}}), true},
      {Game("Long", {{"1-3", "take a figure"}, {"arrows", "move it"}, {"Return", "places"}, {"Esc", "puts back"},
                     {"Tab", "turns it"}}),
       false},
      {Game("Cursor", {}), false},
  };
  for (const auto& [game, shellToo] : cases) {
    SCOPED_TRACE(game.name);
    const std::vector<std::string> lines = HowToKeyLines(game, kCardLines);
    if (game.howTo.keys.empty()) {
      EXPECT_TRUE(lines.empty()) << "a board-cursor game keeps the lines every game shares";
      continue;
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), kCardLines);
    // rfind from position 0 looks at the very start only, so 0 means the line begins with the
    // label.
    EXPECT_EQ(lines.front().rfind("Keys: ", 0), 0u) << lines.front();
    ExpectTellsInOrder(Joined(lines), game.howTo.keys);
    // PgUp/PgDn serves as the sign that the shell's keys made it onto the card.
    EXPECT_EQ(Joined(lines).find("PgUp/PgDn") != std::string::npos, shellToo) << Joined(lines);
  }
}

TEST(KeyHelp, EveryShippedGamesOwnKeysFitItsCard) {
  for (const GamePreset& game : ShippedGames()) {
    SCOPED_TRACE(game.name);
    const std::vector<std::string> lines = HowToKeyLines(game, kCardLines);
    EXPECT_LE(lines.size(), kCardLines);
    ExpectTellsInOrder(Joined(lines), game.howTo.keys);
  }
}

TEST(KeyHelp, TheHelpListsEachGameWithKeysOfItsOwnByItsShownName) {
  const GameCatalogue games = {Game("Plain", {}), Game("Keyed", {{"1-3", "take a figure"}, {"Esc", "puts back"}})};
  const std::string usage = app::UsageText("numbricks", games);
  const std::size_t list = usage.find("A game's own keys:\n");
  ASSERT_NE(list, std::string::npos) << usage;
  // The line breaks at both ends pin the whole line, so an extra key or a missing comma would
  // fail.
  EXPECT_NE(usage.find("\n  Keyed shown: 1-3 take a figure, Esc puts back\n", list), std::string::npos) << usage;
  EXPECT_EQ(usage.find("Plain shown:"), std::string::npos) << "a game without keys of its own is not listed";

  const std::string none = app::UsageText("numbricks", {Game("Plain", {})});
  EXPECT_EQ(none.find("own keys"), std::string::npos) << "no list without a game to list";
}

TEST(KeyHelp, TheShippedGamesOwnKeysAreInTheHelp) {
  const std::string usage = app::UsageText("numbricks", ShippedGames());
  // Counted so that the test cannot pass by skipping every game.
  int keyed = 0;
  for (const GamePreset& game : ShippedGames()) {
    if (game.howTo.keys.empty()) continue;
    ++keyed;
    SCOPED_TRACE(game.name);
    // Searched from the game's own line on, so a phrase told for an earlier game does not count.
    ExpectTellsInOrder(usage.substr(usage.find("  " + game.displayName + ": ")), game.howTo.keys);
  }
  EXPECT_GE(keyed, 1) << "the block game has keys of its own";
}

}  // namespace
}  // namespace numbricks::content
