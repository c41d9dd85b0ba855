#include "engine/platform/sdl/sdl_app.h"

#include <SDL.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/canvas_mapping.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/environment_override.h"
#include "engine/platform/sdl/game_controllers.h"
#include "engine/platform/sdl/png_file.h"
#include "engine/platform/sdl/renderer_choice.h"
#include "engine/platform/sdl/scene_painter.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/session_bus.h"
#include "engine/platform/sdl/surface_prefault.h"
#include "engine/platform/sdl/window_fit.h"
#include "engine/ui/event_system.h"

namespace engine::sdl {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr const char* kWindowClassVariables[] = {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"};
constexpr const char* kNoSessionBus = "unix:path=/dev/null";
// A canvas point no element covers: where the pointer is once it is gone.
constexpr Vec2 kNowhere{-1e6f, -1e6f};

// SDL's video and event subsystems for the life of the window.
class SdlVideo {
 public:
  explicit SdlVideo(const std::string& windowClass) {
    if (!Start(windowClass)) throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
  }
  ~SdlVideo() {
    SDL_QuitSubSystem(kSubsystems);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

 private:
  // What is set here holds only while the video system starts, which is
  // when SDL reads it: what the game starts later (a browser for a link)
  // gets the player's own environment.
  static bool Start(const std::string& windowClass) {
    // The game takes no text input, yet the X input method opened at start
    // reads and keeps the locale's whole compose table: about a tenth of the
    // start-up and most of a megabyte. An empty table costs nothing.
    const EnvironmentOverride noCompose("XCOMPOSEFILE", "/dev/null");
    // With no session bus to be found, the bus library would start a program
    // to launch one, and wait for it, only for SDL to learn that no input
    // method and no screen saver service can be asked: an address that
    // refuses at once tells it the same.
    std::optional<EnvironmentOverride> noSessionBus;
    if (!SessionBusKnown()) noSessionBus.emplace(kSessionBusVariable, kNoSessionBus);
    // This SDL takes the window class (the desktop entry finds the game's
    // windows by it) from the environment only; a player's own setting stays.
    std::optional<EnvironmentOverride> classNames[std::size(kWindowClassVariables)];
    for (std::size_t i = 0; i < std::size(kWindowClassVariables) && !windowClass.empty(); ++i)
      if (!std::getenv(kWindowClassVariables[i])) classNames[i].emplace(kWindowClassVariables[i], windowClass);
    return SDL_InitSubSystem(kSubsystems) == 0;
  }
};

// Hints are read when the video system starts, so they go first.
RendererChoice PrepareVideo(const WindowOptions& options) {
  if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  RendererChoice choice = ChooseRenderer(std::getenv("NUMBRICKS_RENDERER"), std::getenv("SDL_RENDER_DRIVER"));
  // Normal priority: a user's own SDL_FRAMEBUFFER_ACCELERATION still wins.
  if (choice.directFramebuffer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return choice;
}

void SetIcon(SDL_Window* window, const std::string& file, Log& log) {
  if (file.empty()) return;
  SurfacePtr icon(SDL_LoadBMP(file.c_str()));
  if (!icon) return log.Error("window icon: " + file + ": " + SDL_GetError());
  SDL_SetWindowIcon(window, icon.get());
}

// The asked size, fitted to the usable area of the first screen. An
// offscreen window has no screen to fit: it keeps the size asked.
WindowSize SizeOnScreen(const WindowOptions& options, Log& log) {
  const WindowSize wanted{options.width, options.height};
  SDL_Rect usable{};
  if (options.offscreen || SDL_GetDisplayUsableBounds(0, &usable) != 0) return wanted;
  const WindowSize fitted = FitWindow(wanted, {usable.w, usable.h});
  if (!(fitted == wanted))
    log.Info("window: " + std::to_string(wanted.width) + "x" + std::to_string(wanted.height) +
             " does not fit on the screen (" + std::to_string(usable.w) + "x" + std::to_string(usable.h) +
             "); opening it at " + std::to_string(fitted.width) + "x" + std::to_string(fitted.height));
  return fitted;
}

// Only web links leave the game: anything else (files, custom schemes) could
// start an arbitrary handler.
bool IsWebLink(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

}  // namespace

struct SdlApp::Impl {
  Impl(Runtime& runtime_, const WindowOptions& options);
  ~Impl();

  void UpdateMapping();
  void Handle(const SDL_Event& event);
  void HandleWindow(const SDL_WindowEvent& event);
  void HandleKey(const SDL_KeyboardEvent& event, bool down);
  void QueuePointer(ui::PointerInput::Kind kind, Vec2 pixel);
  void ToggleFullscreen();
  // Mouse positions come in window points; drawing is in pixels (HiDPI).
  Vec2 PointsToPixels(int x, int y) const;
  // Draws what changed; returns the window rectangles drawn (none: nothing changed).
  std::vector<SDL_Rect> Paint();
  void Present(const std::vector<SDL_Rect>& regions);

  Runtime& runtime;
  RendererChoice choice;
  SdlVideo video;
  WindowPtr window;
  RendererPtr renderer;
  std::optional<ScenePainter> painter;
  CanvasMapping mapping;
  int pixelWidth = 0;
  int pixelHeight = 0;
  bool closed = false;
  // The software renderer draws into the window surface, which keeps the
  // last frame: then only what changed is drawn and sent to the screen.
  bool keepsFrame = false;
  // The screen lost the window's pixels: the next present sends them all.
  bool resendFrame = false;
  std::optional<SDL_FingerID> finger;  // the one touch that acts as the pointer
  GameControllers controllers;
  bool mouseHeld = false;              // the left button went down in the window and is not up yet
};

SdlApp::Impl::Impl(Runtime& runtime_, const WindowOptions& options)
    : runtime(runtime_), choice(PrepareVideo(options)), video(options.windowClass) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const WindowSize size = SizeOnScreen(options, runtime.GetLog());
  auto open = [&](Uint32 withFlags) {
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                            size.height, withFlags);
  };
  // A display without OpenGL still opens the plain window; the renderer
  // then falls back to software below.
  if (choice.openGlWindow) window.reset(open(flags | SDL_WINDOW_OPENGL));
  if (!window) window.reset(open(flags));
  if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SetIcon(window.get(), options.iconFile, runtime.GetLog());
  renderer.reset(SDL_CreateRenderer(window.get(), -1, choice.flags));
  if (!renderer && choice.flags != SDL_RENDERER_SOFTWARE) {
    // A GPU renderer that cannot start is no reason not to play.
    choice = {SDL_RENDERER_SOFTWARE, false, false, choice.description + ", fell back to software"};
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer) throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
  SDL_RendererInfo info{};
  keepsFrame = SDL_GetRendererInfo(renderer.get(), &info) == 0 && info.name && std::string_view(info.name) == "software";
  // The surface is drawn whole for the first frame: its memory is taken at once.
  if (keepsFrame) PrefaultSurface(SDL_GetWindowSurface(window.get()));
  // Only the software renderer keeps its frame, and only it pays for scaling a copy.
  painter.emplace(renderer.get(), runtime.GetLog(), !keepsFrame);
  UpdateMapping();
  runtime.SetUrlOpener([&log = runtime.GetLog()](const std::string& url) {
    if (!IsWebLink(url)) return log.Error("open link: refused, not a web address: " + url);
    if (SDL_OpenURL(url.c_str()) != 0) log.Error("open link: " + url + ": " + SDL_GetError());
  });
}

SdlApp::Impl::~Impl() {
  runtime.SetUrlOpener(nullptr);
  // Textures before their renderer, the renderer before its window, all
  // before the video system stops (the last member).
  painter.reset();
  renderer.reset();
  window.reset();
}

void SdlApp::Impl::UpdateMapping() {
  if (SDL_GetRendererOutputSize(renderer.get(), &pixelWidth, &pixelHeight) != 0)
    SDL_GetWindowSize(window.get(), &pixelWidth, &pixelHeight);
  runtime.SetScreen(pixelWidth, pixelHeight);
  mapping = runtime.Screen();
}

Vec2 SdlApp::Impl::PointsToPixels(int x, int y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window.get(), &w, &h);
  const float sx = w > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(w) : 1.0f;
  const float sy = h > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(h) : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void SdlApp::Impl::QueuePointer(ui::PointerInput::Kind kind, Vec2 pixel) {
  ui::EventSystem::Current(runtime).QueuePointer({kind, mapping.ToCanvas(pixel)});
}

void SdlApp::Impl::Handle(const SDL_Event& event) {
  using Kind = ui::PointerInput::Kind;
  switch (event.type) {
    case SDL_QUIT: closed = true; break;
    case SDL_WINDOWEVENT: HandleWindow(event.window); break;
    case SDL_KEYDOWN: HandleKey(event.key, true); break;
    case SDL_KEYUP: HandleKey(event.key, false); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; SDL's mouse copies of them would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseHeld = event.type == SDL_MOUSEBUTTONDOWN;
      QueuePointer(event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                   PointsToPixels(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Held or not: the controls show the pointer over them.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      QueuePointer(Kind::Move, PointsToPixels(event.motion.x, event.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const auto& touch = event.tfinger;
      if (event.type == SDL_FINGERDOWN && !finger) finger = touch.fingerId;
      if (!finger || *finger != touch.fingerId) break;
      const Vec2 pixel{touch.x * static_cast<float>(pixelWidth), touch.y * static_cast<float>(pixelHeight)};
      const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down : event.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
      QueuePointer(kind, pixel);
      if (kind == Kind::Up) {
        finger.reset();
        ui::EventSystem::Current(runtime).QueuePointer({Kind::Move, kNowhere});  // a lifted finger hovers over nothing
      }
      break;
    }
    default: controllers.Handle(event, Input::Current(runtime)); break;
  }
}

void SdlApp::Impl::HandleWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: closed = true; break;
    // The pointer went out of the window: nothing is under it any more. A
    // held button keeps its press: SDL goes on reporting the mouse until the
    // release, wherever it happens.
    case SDL_WINDOWEVENT_LEAVE:
      if (!mouseHeld) ui::EventSystem::Current(runtime).QueuePointer({ui::PointerInput::Kind::Move, kNowhere});
      break;
    // A release while another window has the focus never reaches us: end
    // the press where it clicks nothing. A game with a clock pauses for a
    // player who looked away.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (mouseHeld) ui::EventSystem::Current(runtime).QueuePointer({ui::PointerInput::Kind::Up, kNowhere});
      mouseHeld = false;
      Input::Current(runtime).QueueFocusLost();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateMapping();
      painter->Invalidate();
      break;
    // The screen may have lost what was shown. A window surface still holds
    // the whole frame, so it is sent again, not drawn again; anything else
    // is drawn whole every frame anyway. Being shown says nothing new: the
    // first frame goes up before the events that tell of it are read, and a
    // window that needs its pixels again is told so by an exposure.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED: resendFrame = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: Input::Current(runtime).QueueFocusLost(); break;
    default: break;
  }
}

void SdlApp::Impl::HandleKey(const SDL_KeyboardEvent& event, bool down) {
  if (event.repeat) return;  // a held key is one press
  // Ctrl+Z is the desktop's undo wherever the Z key sits.
  const bool ctrlZ = event.keysym.sym == SDLK_z && (event.keysym.mod & KMOD_CTRL) != 0;
  // Shift+Tab steps the keyboard focus back: a key of its own, so that
  // nothing has to follow the Shift key's state.
  const bool backTab = event.keysym.sym == SDLK_TAB && (event.keysym.mod & KMOD_SHIFT) != 0;
  const Key key = ctrlZ ? Key::Undo : backTab ? Key::BackTab : KeyFromName(SDL_GetKeyName(event.keysym.sym));
  if (key == Key::Unknown) return;
  if (key == Key::F11 && down) ToggleFullscreen();
  Input::Current(runtime).QueueKey(key, down);
}

void SdlApp::Impl::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  UpdateMapping();
  painter->Invalidate();
}

std::vector<SDL_Rect> SdlApp::Impl::Paint() {
  UpdateMapping();
  return painter->Paint(runtime.ActiveScene(), mapping, keepsFrame);
}

void SdlApp::Impl::Present(const std::vector<SDL_Rect>& regions) {
  const bool resend = std::exchange(resendFrame, false);
  if (regions.empty()) {
    // Nothing was drawn: the surface holds the last frame as it was.
    if (resend && keepsFrame) SDL_UpdateWindowSurface(window.get());
    return;
  }
  const bool whole = regions.size() == 1 && regions[0].x == 0 && regions[0].y == 0 && regions[0].w >= pixelWidth &&
                     regions[0].h >= pixelHeight;
  if (!keepsFrame || whole || resend) return SDL_RenderPresent(renderer.get());
  // Only the changed rectangles go to the screen.
  SDL_RenderFlush(renderer.get());
  if (SDL_UpdateWindowSurfaceRects(window.get(), regions.data(), static_cast<int>(regions.size())) != 0)
    SDL_RenderPresent(renderer.get());
}

SdlApp::SdlApp(Runtime& runtime, const WindowOptions& options) : impl_(std::make_unique<Impl>(runtime, options)) {}

SdlApp::~SdlApp() = default;

bool SdlApp::PumpEvents() {
  impl_->controllers.Poll();
  SDL_Event event;
  while (SDL_PollEvent(&event)) impl_->Handle(event);
  return !impl_->closed;
}

bool SdlApp::WaitForEvent(int timeoutMs) {
  // SDL takes the waking event off the queue even when asked only to wait:
  // handle it here (it is the oldest one, so order holds) for PumpEvents to report.
  // An idle game wakes at least once a timeout: a controller plugged in
  // meanwhile is noticed then.
  impl_->controllers.Poll();
  SDL_Event event;
  if (!SDL_WaitEventTimeout(&event, timeoutMs > 0 ? timeoutMs : 0)) return false;
  impl_->Handle(event);
  return true;
}

bool SdlApp::Render() {
  const std::vector<SDL_Rect> drawn = impl_->Paint();
  impl_->Present(drawn);
  // Listening for controllers waits until the first frame is up.
  impl_->controllers.Start();
  return !drawn.empty();
}

void SdlApp::RedrawAll() { impl_->painter->Invalidate(); }

int SdlApp::FullRedraws() const { return impl_->painter->FullRedraws(); }

bool SdlApp::SaveScreenshot(const std::string& path, std::string& error) {
  // After a present a back buffer's content is undefined: draw all of it,
  // read, then present. A window surface keeps the whole frame: only what
  // changed since the last one is drawn.
  if (!impl_->keepsFrame) impl_->painter->Invalidate();
  const std::vector<SDL_Rect> drawn = impl_->Paint();
  const int width = impl_->pixelWidth, height = impl_->pixelHeight;
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
  if (!shot) {
    error = std::string("cannot hold the screenshot: ") + SDL_GetError();
    return false;
  }
  const bool read = SDL_RenderReadPixels(impl_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                         shot->pitch) == 0;
  if (!read) error = std::string("cannot read the window's pixels: ") + SDL_GetError();
  impl_->Present(drawn);
  if (!read) return false;
  return SavePng(shot.get(), path, error);
}

int SdlApp::PixelWidth() const { return impl_->pixelWidth; }
int SdlApp::PixelHeight() const { return impl_->pixelHeight; }
Vec2 SdlApp::CanvasToWindow(Vec2 canvas) const { return impl_->mapping.ToWindow(canvas); }
Vec2 SdlApp::WindowToCanvas(Vec2 window) const { return impl_->mapping.ToCanvas(window); }

void SdlApp::ToggleFullscreen() { impl_->ToggleFullscreen(); }

void SdlApp::BringForward() {
  SDL_RestoreWindow(impl_->window.get());
  SDL_RaiseWindow(impl_->window.get());
}

std::string SdlApp::RendererName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(impl_->renderer.get(), &info) != 0 || !info.name) return "unknown";
  return info.name;
}

}  // namespace engine::sdl
