/*
 * Checks the canvas size each frame and moves the board stage only when it has changed.
 */
#include "content/screen_arranger.h"

#include "content/screen_arrangement.h"
#include "engine/core/runtime.h"

namespace numbricks::content {

void ScreenArranger::Arrange() {
  const engine::Vec2 canvas = runtime().ReferenceResolution();
  GameSelector* carousel = selector.Get();
  if (!carousel || canvas == arrangedFor_) return;
  // Recorded only once a carousel exists, so a missing one is tried again next frame.
  arrangedFor_ = canvas;
  carousel->SetBoardStage(ArrangeBoard(canvas));
}

}  // namespace numbricks::content
