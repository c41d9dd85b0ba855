// How fast ordinary play earns coins: each game's bot plays its moves on the
// headless driver and the coins that fall are counted, then turned into
// coins per minute at a human pace. Printed per catalogue game: coins per
// move and per minute, the minutes of play to the cheapest and the dearest
// coin theme, and how many minutes of play one rewarded ad's coins stand for.
//
//   coin_pace_bench [MOVES_PER_GAME]   (default 5000)
//
// The pace of a person (the seconds a move takes, from deciding to the
// board at rest again) is each game's own, measured by playing it by hand
// and kept in its catalogue entry.
//
// The lines players aim as a person does (the largest group they can join);
// the other players play at random, which clears and merges less often than a
// person who looks ahead, so their figures lean to the slow side.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/bot_table.h"
#include "content/content.h"
#include "content/game_catalogue.h"
#include "content/themes.h"
#include "engine/core/runtime.h"
#include "engine/core/preferences.h"
#include "progress/user_progress.h"
#include "shell/monetize_button.h"
#include "themes/theme_preset.h"

namespace {

constexpr std::uint64_t kSeed = 42;
constexpr int kDefaultMoves = 5000;

struct Earnings {
  long moves = 0;
  long coins = 0;
};

// Plays moves moves with the game's own player, aiming where it knows how,
// a new game whenever one ends; in a runtime of its own, made and dropped here.
Earnings Play(const numbricks::GamePreset& game, int moves) {
  testing_support::BotTable bot(kSeed, game, {.aim = true});
  const int before = numbricks::UserProgress::Current(bot.runtime).Coins();
  Earnings earned;
  while (earned.moves < moves) {
    if (bot.Move())
      ++earned.moves;
    else
      bot.Restart();
  }
  earned.coins = numbricks::UserProgress::Current(bot.runtime).Coins() - before;
  return earned;
}

struct CoinPrices {
  int cheapest = 0;
  int dearest = 0;
};

// The coin prices of the shipped themes that cost anything.
CoinPrices ThemePrices() {
  engine::MemoryPreferences prefs;
  engine::Runtime runtime(prefs, kSeed);
  runtime.GetLog().SetEcho(false);
  numbricks::content::RegisterContent(runtime);
  auto themes = runtime.GetAssets().Load<numbricks::ThemesCollection>(numbricks::content::kThemesCollection);
  CoinPrices prices;
  for (const auto& theme : themes->themes) {
    if (theme->price.type != numbricks::PriceType::Coins || theme->price.value <= 0) continue;
    const int value = theme->price.value;
    prices.cheapest = prices.cheapest == 0 ? value : std::min(prices.cheapest, value);
    prices.dearest = std::max(prices.dearest, value);
  }
  return prices;
}

}  // namespace

int main(int argc, char** argv) {
  const int moves = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultMoves;
  const CoinPrices prices = ThemePrices();
  const int adReward = numbricks::MonetizeButton::AdsReward;
  std::printf("coin themes: cheapest %d, dearest %d coins; a rewarded ad pays %d coins; %d moves per game\n\n",
              prices.cheapest, prices.dearest, adReward, moves);
  std::printf("%-16s %8s %10s %10s %12s %12s %10s\n", "game", "s/move", "coins/move", "coins/min", "min:cheapest",
              "min:dearest", "min:ad");
  for (const numbricks::GamePreset& game : numbricks::content::ShippedGames()) {
    const double pace = game.humanSecondsPerMove;
    if (pace <= 0 || !game.autoPlayer) {
      std::printf("%-16s no bot or no human pace\n", game.name.c_str());
      continue;
    }
    const Earnings earned = Play(game, moves);
    const double perMove = static_cast<double>(earned.coins) / static_cast<double>(earned.moves);
    const double perMinute = perMove * 60.0 / pace;
    auto minutes = [&](int coins) { return perMinute > 0 ? coins / perMinute : 0.0; };
    std::printf("%-16s %8.1f %10.3f %10.2f %12.1f %12.1f %10.1f\n", game.name.c_str(), pace, perMove,
                perMinute, minutes(prices.cheapest), minutes(prices.dearest), minutes(adReward));
  }
  return 0;
}
