#pragma once
// The SDL backend of one run: the window, drawing the scene, turning mouse,
// touch and keys into engine input, screenshots. The app's main loop drives it.

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Runtime;
}

namespace engine::sdl {

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  std::string title = "Numbricks";
  // The window's class (X11) and application id (Wayland), by which the
  // desktop matches windows to their desktop entry. Empty: SDL's default,
  // the executable's name. A class set in the environment
  // (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) wins.
  std::string windowClass;
  // A BMP with alpha shown as the window's icon; none when empty. A file
  // that cannot be read leaves SDL's default icon and one error line.
  std::string iconFile;
  // Without a display (tests, CI): SDL's offscreen video driver.
  bool offscreen = false;
};

class SdlApp {
 public:
  // Opens the window and renderer; throws std::runtime_error with a clear
  // message when no window can be had.
  SdlApp(Runtime& runtime, const WindowOptions& options);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Moves pending window events into the runtime's input. Returns false once
  // the window was asked to close.
  bool PumpEvents();
  // Sleeps until an event arrives or timeoutMs passes (idle: no CPU); true
  // when an event arrived.
  bool WaitForEvent(int timeoutMs);
  // Draws the active scene and presents it. Only what changed since the last
  // frame is drawn and sent to the screen when the renderer keeps the frame
  // (software); nothing at all when nothing changed. True when it drew.
  bool Render();
  // The next Render draws and presents the whole window.
  void RedrawAll();
  // How many Renders so far drew the whole window (start-up is one).
  int FullRedraws() const;
  // The scene as the window shows it, saved as a PNG (it is drawn first, so
  // this works right after Render and with the offscreen driver); false with
  // the reason in error.
  bool SaveScreenshot(const std::string& path, std::string& error);

  // Window size in pixels (drawable size, HiDPI-aware).
  int PixelWidth() const;
  int PixelHeight() const;
  // Canvas point (origin bottom left, y up) to window pixel (origin top left), and back.
  Vec2 CanvasToWindow(Vec2 canvas) const;
  Vec2 WindowToCanvas(Vec2 window) const;
  void ToggleFullscreen();
  // Restores the window when minimised and raises it over the others, as
  // far as the desktop lets a program do so.
  void BringForward();
  // The SDL renderer in use ("software", "opengl", ...), for diagnostics.
  std::string RendererName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
