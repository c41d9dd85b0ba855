// Writes the manual page from its template, with the keys of each game's
// own told from the game catalogue, so the page says what --help and the
// help screen say:
//
//   numbricks_manual_page TEMPLATE PAGE
//
// The keys go in after the template's marker line, which stays as a
// comment of the page.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "content/game_catalogue.h"
#include "content/key_help.h"

namespace {

constexpr const char* kMarker = ".\\\" The games' own keys, from the catalogue:";

// Text as roff prints it: a hyphen stays a hyphen and no line reads as a
// request.
std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '-' || c == '\\') out += '\\';
    out += c;
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

std::string OwnKeys() {
  const auto games = numbricks::content::OwnKeys(numbricks::content::ShippedGames());
  if (games.empty()) return "";
  std::string text = ".PP\nA game's own keys:\n";
  for (const auto& game : games) text += ".TP\n.B " + Roff(game.game) + "\n" + Roff(game.keys) + ".\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: numbricks_manual_page TEMPLATE PAGE\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "numbricks_manual_page: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream page;
  bool marked = false;
  for (std::string line; std::getline(in, line);) {
    page << line << "\n";
    if (line == kMarker) {
      page << OwnKeys();
      marked = true;
    }
  }
  if (!marked) {
    std::cerr << "numbricks_manual_page: " << argv[1] << " has no line " << kMarker << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << page.str();
  if (!out.flush()) {
    std::cerr << "numbricks_manual_page: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
