/*
 * Turns the argument list into a set of options or one error message, and builds the help and
 * version texts. Parsing goes through the arguments once, left to right, and stops at the first
 * one it cannot accept; sizes and seeds go through strict number readers that must use up the
 * whole text. Nothing is printed or carried out here: the caller looks at the error first, then
 * acts on the options. The help text takes its game list and the games' own keys from the
 * catalogue it is given.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>

#include "content/key_help.h"

namespace numbricks::app {

namespace {

// Writes width and height only once both numbers have passed, so a refused size leaves the
// caller's values as they were.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  const char* begin = text.data();
  auto [p1, e1] = std::from_chars(begin, begin + x, w);
  auto [p2, e2] = std::from_chars(begin + x + 1, begin + text.size(), h);
  // from_chars stops at the first character that is not part of the number, so the end pointers
  // must be checked too: "540x960" passes, while "540x960x2" reads 960, stops at the second x and
  // is refused.
  if (e1 != std::errc{} || e2 != std::errc{} || p1 != begin + x || p2 != begin + text.size()) return false;
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

// Reading into an unsigned type refuses a minus sign, and a number too large for 64 bits comes
// back as an error. With trailing text, as in "12a", seed already holds 12 when this returns
// false, so it counts only on true.
bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  auto [p, e] = std::from_chars(text.data(), text.data() + text.size(), seed);
  return e == std::errc{} && p == text.data() + text.size() && !text.empty();
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& o = result.options;
  // The result keeps the options read before the mistake, so they mean nothing unless error is
  // empty.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string arg = arguments[i];
    if (arg == "--") {
      if (i + 1 < arguments.size()) return fail("unexpected argument '" + arguments[i + 1] + "'");
      break;
    }
    std::optional<std::string> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      // Split at the first equals sign only: "--data-dir=a=b" gives the value "a=b".
      if (auto eq = arg.find('='); eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    // Without an inline value this takes the next argument, even one that starts with a dash, and
    // moves i past it so the loop does not read it again.
    auto value = [&](std::string& out) -> bool {
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= arguments.size()) return false;
      out = arguments[++i];
      return true;
    };
    // A switch given a value, such as "--help=yes", fails this test in its own branch and falls
    // through to the unrecognized option error.
    auto noValue = [&]() { return !inlineValue.has_value(); };
    std::string v;
    if ((arg == "--help" || arg == "-h") && noValue()) o.help = true;
    else if ((arg == "--version" || arg == "-V") && noValue()) o.version = true;
    else if (arg == "--export-saves" && noValue()) o.exportSaves = true;
    else if (arg == "--fullscreen" && noValue()) o.fullscreen = true;
    else if (arg == "--reduced-motion" && noValue()) o.reducedMotion = true;
    else if (arg == "--no-reduced-motion" && noValue()) o.reducedMotion = false;
    else if (arg == "--data-dir") {
      if (!value(v) || v.empty()) return fail("option '--data-dir' requires a directory");
      o.dataDir = v;
    } else if (arg == "--import-saves") {
      if (!value(v) || v.empty()) return fail("option '--import-saves' requires a file (or - for standard input)");
      o.importSaves = v;
    } else if (arg == "--script") {
      if (!value(v) || v.empty()) return fail("option '--script' requires a file");
      o.script = v;
    } else if (arg == "--game") {
      if (!value(v) || v.empty()) return fail("option '--game' requires a game name");
      o.game = v;
    } else if (arg == "--seed") {
      std::uint64_t seed = 0;
      if (!value(v) || !ParseSeed(v, seed)) return fail("option '--seed' requires a non-negative integer");
      o.seed = seed;
    } else if (arg == "--window") {
      if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight))
        return fail("option '--window' requires a size WIDTHxHEIGHT, each 64 to 16384 (for example 540x960)");
    } else if (arg.rfind("-", 0) == 0) {
      // Quotes the argument as typed, since arg has lost its "=value" part by now.
      return fail("unrecognized option '" + arguments[i] + "'");
    } else {
      return fail("unexpected argument '" + arg + "'");
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (o.exportSaves && o.importSaves) return fail("'--export-saves' and '--import-saves' cannot be used together");
  return result;
}

std::string UsageText(const std::string& program, const content::GameCatalogue& games) {
  std::string list;
  for (const GamePreset& game : games) {
    std::string line = "  " + game.name;
    // Pads to column 24, where the option descriptions start, or to two spaces past a longer name:
    // a 7-letter name fills 9 columns and gets 15 spaces, a 30-letter one gets 2.
    line.resize(std::max<std::size_t>(line.size() + 2, 24), ' ');
    list += line + game.displayName + "\n";
  }
  std::string ownKeys;
  for (const content::GameKeys& game : content::OwnKeys(games)) ownKeys += "  " + game.game + ": " + game.keys + "\n";
  // The heading is added only when some game has keys of its own.
  if (!ownKeys.empty()) ownKeys = "A game's own keys:\n" + ownKeys;
  return "Usage: " + program + " [OPTION]...\n"
         "Number-brick puzzle games behind one carousel.\n"
         "\n"
         "  --data-dir DIR        keep saves in DIR instead of the player's data directory\n"
         "                        (also: environment variable NUMBRICKS_DATA_DIR)\n"
         "  --export-saves        print every saved key and value as one JSON object, then exit\n"
         "  --import-saves FILE   write every member of such a JSON object (FILE, or - for\n"
         "                        standard input) into the saves in one step, then exit\n"
         "  --game NAME           open this game of the carousel first (see below)\n"
         "  --window WxH          window size in pixels (default 540x960)\n"
         "  --fullscreen          start in full screen (F11 toggles)\n"
         "  --reduced-motion      shorter travels; no squash, pop, grow-in or counting\n"
         "                        up of the counters; kept in the saves\n"
         "                        (--no-reduced-motion turns it off again)\n"
         "  --seed N              seed the random numbers, for repeatable runs\n"
         "  --script FILE         replay the commands of FILE in fixed 1/60 s frames (testing)\n"
         "  -h, --help            display this help and exit\n"
         "  -V, --version         output version information and exit\n"
         "\n"
         "Games (NAME, then the name shown):\n" +
         list +
         "\n"
         "Keys: the arrows move the board cursor, Return or Space select, move or tap.\n"
         "Tab and Shift+Tab step through the buttons of the screen or the open view,\n"
         "and Return or Space press the one ringed (a confirmation starts on Cancel).\n"
         "Page Up and Page Down switch games; T themes, P pause and resume, M sound,\n"
         "R restart, Backspace or Ctrl+Z undo the last move, H or F1 help; Escape\n"
         "closes a view or pauses; F11 full screen. A game controller's d-pad and\n"
         "stick are the arrows, A is Return, B is Escape, X, Y and Back are 1, 2 and 3,\n"
         "the shoulder buttons switch games, Start pauses and resumes and a press of\n"
         "the right stick undoes.\n" +
         ownKeys +
         "\n"
         "Exit status: 0 on success, 1 when the game cannot start, 2 for a bad command line,\n"
         "a bad import file or a bad script line, 3 when the last progress could not be saved\n"
         "at quit.\n";
}

std::string VersionText() {
  return std::string("numbricks ") + NUMBRICKS_VERSION + "\n";
}

}  // namespace numbricks::app
