#pragma once
// The keys of a game's own as the player reads them, all from the game's
// catalogue entry: the how-to card's key lines, and a line per game for
// --help and the manual page. The keys every game shares (the board
// cursor, the shell's shortcuts) each of those tells in its own words.

#include <cstddef>
#include <string>
#include <vector>

#include "content/game_catalogue.h"
#include "shell/game_preset.h"

namespace numbricks::content {

// A game's keys in one phrase: "1-3 take a figure, arrows move it".
std::string KeysPhrase(const std::vector<KeyUse>& keys);

// The how-to card's key lines for the game: its own keys, then a reminder of
// the shell's shortcuts where the card's lines leave room for it, wrapped to
// the card's width. None for a game without keys of its own; the card then
// keeps the lines every game shares.
std::vector<std::string> HowToKeyLines(const GamePreset& game, std::size_t lines);

// The games with keys of their own, by the names players see, in carousel order.
struct GameKeys {
  std::string game;
  std::string keys;  // KeysPhrase
};
std::vector<GameKeys> OwnKeys(const GameCatalogue& games);

}  // namespace numbricks::content
