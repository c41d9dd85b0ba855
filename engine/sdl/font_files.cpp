/*
 * Picks a regular and a bold font file, trying the environment variable, then two fixed paths,
 * then fontconfig. Fontconfig is loaded only when a fixed path is missing, which spares its set-up
 * in the usual case.
 */
#include "engine/sdl/font_files.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine::sdl {

namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kUsualRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kUsualBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The error_code overload makes a path that cannot be examined count as no file instead of
// throwing.
bool IsFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string Match(FcConfig* config, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  // Both substitutions must come before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  std::string path;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    // The string belongs to match, so it is copied into path before match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

}  // namespace

FontFiles FindFontFiles() {
  // A value that names no regular file is ignored and the search goes on.
  if (const char* chosen = std::getenv("NUMBRICKS_FONT"); chosen && IsFile(chosen)) return {chosen, chosen};
  FontFiles files;
  if (IsFile(kUsualRegular)) files.regular = kUsualRegular;
  if (IsFile(kUsualBold)) files.bold = kUsualBold;
  if (files.regular.empty() || files.bold.empty()) {
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
      if (files.regular.empty()) files.regular = Match(config, false);
      if (files.bold.empty()) files.bold = Match(config, true);
      FcConfigDestroy(config);
    }
  }
  // Each weight stands in for the other, regular first, so the result has either both paths or
  // neither.
  if (!IsFile(files.regular)) files.regular = IsFile(files.bold) ? files.bold : "";
  if (!IsFile(files.bold)) files.bold = files.regular;
  return files;
}

}  // namespace engine::sdl
