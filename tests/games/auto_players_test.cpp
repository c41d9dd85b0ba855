// Every catalogue game's automatic player, as the crash test and the benches
// play it: legal moves the game takes, to the end of a game, the same game
// again from the same seed.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "content/game_catalogue.h"
#include "games/common/brick_game.h"
#include "support/bot_table.h"

namespace numbricks {
namespace {

constexpr std::uint64_t kSeed = 5;
// Far above what any game of a random player lasts.
constexpr int kMaxMoves = 2000;

struct Game {
  int moves = 0;
  int untaken = 0;  // moves after which the saved record was as before
  bool over = false;
  std::vector<std::optional<engine::PreferenceValue>> records;  // after each move
};

Game PlayToTheEnd(const GamePreset& preset) {
  testing_support::BotTable bot(kSeed, preset);
  Game game;
  while (game.moves < kMaxMoves) {
    const auto before = bot.prefs.Get(bot.id);
    if (!bot.Move()) break;
    ++game.moves;
    game.records.push_back(bot.prefs.Get(bot.id));
    game.untaken += game.records.back() == before;
  }
  const auto* shown = dynamic_cast<const BrickGame*>(bot.game);
  game.over = shown && shown->IsOver();
  return game;
}

TEST(AutoPlayers, EveryGamesPlayerPlaysMovesTheGameTakesUntilTheGameIsOver) {
  for (const GamePreset& preset : content::ShippedGames()) {
    SCOPED_TRACE(preset.name);
    ASSERT_TRUE(preset.autoPlayer) << "every game has an automatic player";
    const Game game = PlayToTheEnd(preset);
    EXPECT_TRUE(game.over) << "no move left only once the game is over, after " << game.moves << " moves";
    EXPECT_GT(game.moves, 5);
    // A falling brick's touch may come before the next brick is in; every
    // other move changes the board.
    EXPECT_LT(game.untaken * 10, game.moves) << game.untaken << " moves changed nothing";
  }
}

TEST(AutoPlayers, TheSameSeedPlaysTheSameGame) {
  for (const GamePreset& preset : content::ShippedGames()) {
    SCOPED_TRACE(preset.name);
    const Game first = PlayToTheEnd(preset);
    const Game second = PlayToTheEnd(preset);
    EXPECT_EQ(first.records, second.records);
  }
}

}  // namespace
}  // namespace numbricks
