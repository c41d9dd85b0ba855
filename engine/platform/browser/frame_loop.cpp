#include "engine/platform/browser/frame_loop.h"

#include <emscripten.h>

#include <memory>
#include <utility>

namespace engine::browser {

namespace {

// How long a page that was to be left stays paused when it is not.
constexpr int kLeavingGraceMs = 1000;

// The page's side: input and resizes resume a paused loop. Listening in the
// capture phase on the window sees every event before SDL's own handlers.
EM_JS(void, InstallWakeListeners, (int stayMs), {
  Module.numbricksPaused = false;
  Module.numbricksWake = function() {
    if (!Module.numbricksPaused) return;
    Module.numbricksPaused = false;
    if (Module.numbricksWakeTimer) { clearTimeout(Module.numbricksWakeTimer); Module.numbricksWakeTimer = 0; }
    Module._numbricks_wake();
  };
  var events = ["pointerdown", "pointermove", "pointerup", "pointercancel", "touchstart", "touchmove", "touchend",
                "touchcancel", "mousedown", "mousemove", "mouseup", "wheel", "keydown", "keyup", "resize",
                "orientationchange", "focus", "blur", "visibilitychange", "popstate", "numbrickswake"];
  for (var i = 0; i < events.length; ++i)
    window.addEventListener(events[i], Module.numbricksWake, {capture: true, passive: true});
  if (window.visualViewport) window.visualViewport.addEventListener("resize", Module.numbricksWake);
  // A page being left draws no more frames: they would only hold up the
  // page that follows, which shares the thread until this one is gone. A
  // navigation that does not happen after all (a download) has the game
  // back after a moment, or at the first input; a page kept for going back
  // resumes when it shows again.
  window.addEventListener("beforeunload", function() {
    if (Module.numbricksStopped) return;
    if (!Module.numbricksPaused) {
      Module.numbricksPaused = true;
      _emscripten_pause_main_loop();
    }
    if (Module.numbricksWakeTimer) clearTimeout(Module.numbricksWakeTimer);
    Module.numbricksWakeTimer = setTimeout(Module.numbricksWake, stayMs);
  });
  window.addEventListener("pageshow", function(event) { if (event.persisted) Module.numbricksWake(); });
});

EM_JS(void, WakeOnInput, (int afterMs), {
  Module.numbricksPaused = true;
  if (afterMs > 0) Module.numbricksWakeTimer = setTimeout(Module.numbricksWake, afterMs);
});

void PauseUntilInput(int afterMs) {
  emscripten_pause_main_loop();
  WakeOnInput(afterMs);
}

// A stopped loop stays stopped: nothing may resume it.
EM_JS(void, MarkStopped, (), { Module.numbricksStopped = true; });

// A bench that wants frame times sets Module.numbricksFrameTimes to an
// array; nothing is kept otherwise.
EM_JS(void, RecordFrameTime, (double ms), {
  if (Module.numbricksFrameTimes) Module.numbricksFrameTimes.push(ms);
});

void Tick(void* arg) {
  auto& frame = *static_cast<std::function<FrameRequest()>*>(arg);
  const double start = emscripten_get_now();
  const FrameRequest request = frame();
  RecordFrameTime(emscripten_get_now() - start);
  switch (request.kind) {
    case FrameRequest::Kind::NextFrame:
      break;
    case FrameRequest::Kind::After:
      PauseUntilInput(request.afterMs > 0 ? request.afterMs : 1);
      break;
    case FrameRequest::Kind::OnInput:
      PauseUntilInput(0);
      break;
    case FrameRequest::Kind::Stop:
      MarkStopped();
      emscripten_cancel_main_loop();
      break;
  }
}

}  // namespace

// The page's wake listeners resume the paused loop through this.
extern "C" EMSCRIPTEN_KEEPALIVE void numbricks_wake() { emscripten_resume_main_loop(); }

void RunFrames(std::function<FrameRequest()> frame) {
  InstallWakeListeners(kLeavingGraceMs);
  // Owned by the page's loop for the rest of the page's life.
  auto* owned = new std::function<FrameRequest()>(std::move(frame));
  // 0 frames per second: the browser's animation frames.
  emscripten_set_main_loop_arg(Tick, owned, 0, 0);
}

}  // namespace engine::browser
