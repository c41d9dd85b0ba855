/*
 * Settles on one font path for each weight, going from the cheapest source to the dearest. A path
 * from the environment wins if the file's size and first bytes pass; otherwise the usual locations
 * are tried, and fontconfig is loaded only if one of them is missing. At the end each weight can
 * stand in for the other, so the two paths are either both set or both empty.
 */
#include "engine/platform/sdl/font_files.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>

#include "engine/core/bounded_file.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <filesystem>
#include <system_error>
#include <type_traits>

namespace engine::sdl {

namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kUsualRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kUsualBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFontconfigLibrary = "libfontconfig.so.1";
// The largest font files (whole-script CJK collections) are some tens of megabytes.
constexpr std::size_t kMaxFontBytes = 256u * 1024 * 1024;
// What a font file starts with: TrueType, OpenType with outlines, the old
// Apple TrueType tag, a collection.
constexpr std::array<std::string_view, 4> kFontSignatures = {std::string_view("\x00\x01\x00\x00", 4), "OTTO",
                                                             "true", "ttcf"};

// The error_code overload keeps a failed lookup from throwing: an unreadable or missing path
// simply counts as no file.
bool IsFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The few fontconfig calls a match needs, loaded only when the usual files
// are missing: the game then neither loads the library nor resolves its
// symbols at start. Kept until the program ends, like the image library.
struct Fontconfig {
  decltype(&FcInitLoadConfigAndFonts) initLoadConfigAndFonts = nullptr;
  decltype(&FcConfigDestroy) configDestroy = nullptr;
  decltype(&FcPatternCreate) patternCreate = nullptr;
  decltype(&FcPatternDestroy) patternDestroy = nullptr;
  decltype(&FcPatternAddString) patternAddString = nullptr;
  decltype(&FcPatternAddInteger) patternAddInteger = nullptr;
  decltype(&FcPatternGetString) patternGetString = nullptr;
  decltype(&FcConfigSubstitute) configSubstitute = nullptr;
  decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
  decltype(&FcFontMatch) fontMatch = nullptr;

  // Null when the library or one of its calls cannot be had.
  static const Fontconfig* Load() {
    // Initialised on the first call only, so a failed load is remembered too and not tried again.
    static const Fontconfig loaded = [] {
      Fontconfig fc;
      void* library = SDL_LoadObject(kFontconfigLibrary);
      if (!library) return fc;
      bool all = true;
      const auto bind = [&](auto& function, const char* name) {
        // The target type comes from the field itself, so each pointer keeps the signature
        // declared in fontconfig's header.
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(library, name));
        all = all && function;
      };
      bind(fc.initLoadConfigAndFonts, "FcInitLoadConfigAndFonts");
      bind(fc.configDestroy, "FcConfigDestroy");
      bind(fc.patternCreate, "FcPatternCreate");
      bind(fc.patternDestroy, "FcPatternDestroy");
      bind(fc.patternAddString, "FcPatternAddString");
      bind(fc.patternAddInteger, "FcPatternAddInteger");
      bind(fc.patternGetString, "FcPatternGetString");
      bind(fc.configSubstitute, "FcConfigSubstitute");
      bind(fc.defaultSubstitute, "FcDefaultSubstitute");
      bind(fc.fontMatch, "FcFontMatch");
      // One missing call makes the whole set unusable. This pointer doubles as the flag for that,
      // and it is also null when the library did not load.
      if (!all) fc.initLoadConfigAndFonts = nullptr;
      return fc;
    }();
    return loaded.initLoadConfigAndFonts ? &loaded : nullptr;
  }
};

// Asks for the family and weight and returns the path of the nearest font, which may be of another
// family, or an empty string. The caller still has to check that the path is a file.
std::string Match(const Fontconfig& fc, FcConfig* config, bool bold) {
  FcPattern* pattern = fc.patternCreate();
  if (!pattern) return {};
  fc.patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  fc.patternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  // Both substitutions must come before the match: they apply the configuration's rules and fill
  // in the properties the pattern leaves open.
  fc.configSubstitute(config, pattern, FcMatchPattern);
  fc.defaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  std::string path;
  if (FcPattern* match = fc.fontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    // The string belongs to the matched pattern, so it is copied into path before that pattern is
    // destroyed.
    if (fc.patternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      path = reinterpret_cast<const char*>(file);
    fc.patternDestroy(match);
  }
  fc.patternDestroy(pattern);
  return path;
}

}  // namespace

bool LooksLikeFont(const std::string& path) {
  // A result from CheckBoundedFile means refusal, so such a file is never opened here.
  if (path.empty() || CheckBoundedFile(path, kMaxFontBytes)) return false;
  char start[4] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  const bool read = std::fread(start, 1, sizeof start, file) == sizeof start;
  std::fclose(file);
  if (!read) return false;
  // The length is passed because the TrueType signature contains zero bytes, which would end a
  // plain C string early.
  const std::string_view signature(start, sizeof start);
  for (const std::string_view known : kFontSignatures)
    if (signature == known) return true;
  return false;
}

FontFiles FindFontFiles() { return FindFontFiles(kUsualRegular, kUsualBold); }

FontFiles FindFontFiles(const std::string& usualRegular, const std::string& usualBold) {
  FontFiles files;
  // An empty variable counts as unset. A refused choice only leaves its message in refusedChoice,
  // and the search goes on as if none had been made.
  if (const char* chosen = std::getenv("NUMBRICKS_FONT"); chosen && *chosen) {
    if (LooksLikeFont(chosen)) return {chosen, chosen, {}};
    files.refusedChoice = "NUMBRICKS_FONT names '" + std::string(chosen) + "', which is not a font file";
  }
  if (IsFile(usualRegular)) files.regular = usualRegular;
  if (IsFile(usualBold)) files.bold = usualBold;
  const Fontconfig* fc = files.regular.empty() || files.bold.empty() ? Fontconfig::Load() : nullptr;
  if (fc) {
    if (FcConfig* config = fc->initLoadConfigAndFonts()) {
      if (files.regular.empty()) files.regular = Match(*fc, config, false);
      if (files.bold.empty()) files.bold = Match(*fc, config, true);
      fc->configDestroy(config);
    }
  }
  // Fontconfig's answers are checked here as well. If only bold exists, regular takes its path; if
  // neither does, regular becomes empty and the next line empties bold too. Regular must be
  // settled first, because bold falls back on it.
  if (!IsFile(files.regular)) files.regular = IsFile(files.bold) ? files.bold : "";
  if (!IsFile(files.bold)) files.bold = files.regular;
  return files;
}

}  // namespace engine::sdl
