// Draws the application icon at the sizes the build asks for, each at its
// own size (not scaled from a larger one), with the game's own brick and
// painter:
//
//   numbricks_make_icons SIZE FILE [SIZE FILE]...
//
// A FILE ending in .bmp is written as a BMP with alpha (what the window
// loads without the image library), any other as a PNG.

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "content/app_icon.h"
#include "content/content.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/platform/sdl/scene_picture.h"

namespace {

constexpr int kMinSize = 8;
constexpr int kMaxSize = 1024;

struct Request {
  int size = 0;
  std::string file;
};

bool ParseRequests(int argc, char** argv, std::vector<Request>& requests) {
  if (argc < 3 || argc % 2 == 0) return false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view text = argv[i];
    Request request{0, argv[i + 1]};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), request.size);
    if (error != std::errc{} || end != text.data() + text.size() || request.size < kMinSize ||
        request.size > kMaxSize || request.file.empty())
      return false;
    requests.push_back(request);
  }
  return true;
}

bool Save(SDL_Surface* picture, const std::string& file) {
  const bool bmp = file.size() > 4 && file.compare(file.size() - 4, 4, ".bmp") == 0;
  return (bmp ? SDL_SaveBMP(picture, file.c_str()) : IMG_SavePNG(picture, file.c_str())) == 0;
}

bool HasErrors(const engine::Log& log) {
  for (const engine::Log::Line& line : log.Recent())
    if (line.level == engine::Log::Level::Error) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Request> requests;
  if (!ParseRequests(argc, argv, requests)) {
    std::cerr << "usage: numbricks_make_icons SIZE FILE [SIZE FILE]... (SIZE " << kMinSize << " to " << kMaxSize
              << ")\n";
    return 2;
  }
  // No saved theme: the icon wears the colours every player starts with.
  engine::MemoryPreferences prefs;
  engine::Runtime runtime(prefs);
  numbricks::content::RegisterContent(runtime);
  numbricks::content::RegisterAppIconScene(runtime);
  for (const Request& request : requests) {
    const float side = static_cast<float>(request.size);
    runtime.SetReferenceResolution({side, side});
    runtime.LoadScene(numbricks::content::kAppIconScene);
    runtime.Frame(0);  // starts the brick, which takes on the theme
    std::string error;
    const engine::sdl::SurfacePtr picture = engine::sdl::PaintScenePicture(runtime, request.size, request.size, error);
    if (!picture) {
      std::cerr << "numbricks_make_icons: " << error << '\n';
      return 1;
    }
    // A missing font, say, would leave the brick without its number: no icon
    // rather than a wrong one. The log has already said what went wrong.
    if (HasErrors(runtime.GetLog())) return 1;
    if (!Save(picture.get(), request.file)) {
      std::cerr << "numbricks_make_icons: cannot write " << request.file << ": " << SDL_GetError() << '\n';
      return 1;
    }
  }
  return 0;
}
