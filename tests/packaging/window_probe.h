#pragma once
// What the X server knows about a running game's window: the class by which
// a desktop matches it to its desktop entry, and the icon it shows. The game
// runs in the background until its window is there, then is asked to quit.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace packaging {

struct WindowFacts {
  std::string instanceName;  // WM_CLASS, first part
  std::string className;     // WM_CLASS, second part
  int iconWidth = 0;         // _NET_WM_ICON's first picture
  int iconHeight = 0;
  std::vector<std::uint32_t> iconPixels;  // ARGB, rows from the top
  int exitStatus = -1;                    // the game's, after it was asked to quit
  std::string err;                        // the game's standard error
};

// Starts argv (the game, with a script that does not quit, so that it goes
// on interactively) on the display, waits up to timeout for its window
// "Numbricks", reads what the server holds for it, then asks the game to
// quit as a session ending would (SIGTERM). False with the reason in why.
bool ProbeWindow(const std::vector<std::string>& argv, const e2e::EnvChanges& env, const std::string& display,
                 std::chrono::seconds timeout, WindowFacts& facts, std::string& why);

}  // namespace packaging
