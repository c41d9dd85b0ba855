// Writes the default theme's background as #rrggbb into FILE: the browser
// page's colour while the game loads and the colour of a phone's bars around
// the installed page, taken from the themes the game ships so it follows them.
//
//   numbricks_theme_color FILE

#include <fstream>
#include <iostream>

#include "content/themes.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "themes/theme_controller.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: numbricks_theme_color FILE\n";
    return 2;
  }
  engine::MemoryPreferences prefs;
  engine::Runtime runtime(prefs);
  numbricks::content::RegisterThemes(runtime.GetAssets());
  // With nothing saved, the theme in force is the default one.
  const numbricks::ThemeRef theme = numbricks::ThemeController::Instance(runtime).CurrentTheme();
  if (!theme) {
    std::cerr << "numbricks_theme_color: no theme ships with the game\n";
    return 1;
  }
  // #RRGGBB: a page's colours take no alpha.
  std::ofstream out(argv[1]);
  out << theme->background.ToHex().substr(0, 7) << '\n';
  return out.good() ? 0 : 1;
}
