#pragma once
// The window size asked for on the command line, made to fit the screen it
// opens on: a window larger than the screen can show only costs memory
// (every pixel of it is drawn and kept) and hides its own controls, so it
// is scaled down, keeping its shape, to the screen's usable area.

namespace engine::sdl {

struct WindowSize {
  int width = 0;
  int height = 0;

  bool operator==(const WindowSize&) const = default;
};

// wanted itself when it fits in screen (or screen is unknown: not positive).
WindowSize FitWindow(WindowSize wanted, WindowSize screen);

}  // namespace engine::sdl
