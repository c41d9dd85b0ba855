#include "content/key_help.h"

#include <cstddef>

#include "engine/core/words.h"

namespace numbricks::content {

namespace {

// The shell's shortcuts as the card reminds of them under a game's own keys.
constexpr const char* kShellShortcuts = "PgUp/PgDn games, Tab buttons, T, P, M, R, H";
// Characters a key line of the card holds at its font size.
constexpr std::size_t kCardLineChars = 56;

// Words of text in lines of at most width characters (a longer word has a line of its own).
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& word : engine::Words(text)) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::string KeysPhrase(const std::vector<KeyUse>& keys) {
  std::string phrase;
  for (const KeyUse& use : keys) phrase += (phrase.empty() ? "" : ", ") + use.keys + " " + use.does;
  return phrase;
}

std::vector<std::string> HowToKeyLines(const GamePreset& game, std::size_t lines) {
  if (game.howTo.keys.empty()) return {};
  const std::string own = "Keys: " + KeysPhrase(game.howTo.keys);
  std::vector<std::string> withShell = Wrap(own + "; " + kShellShortcuts, kCardLineChars);
  // The game's own keys come first: the reminder goes when both do not fit.
  return withShell.size() <= lines ? withShell : Wrap(own, kCardLineChars);
}

std::vector<GameKeys> OwnKeys(const GameCatalogue& games) {
  std::vector<GameKeys> own;
  for (const GamePreset& game : games)
    if (!game.howTo.keys.empty()) own.push_back({game.displayName, KeysPhrase(game.howTo.keys)});
  return own;
}

}  // namespace numbricks::content
