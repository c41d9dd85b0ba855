#pragma once
// A game shown by a step of the carousel fades in over the screen instead of
// standing there whole in the frame the last one went: the eye follows one
// board giving way to the next (the one leaving fades out in step, see
// LeavingBoard). Under reduced motion it shows at once.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace numbricks {

class BoardFadeIn : public engine::Component {
 public:
  static constexpr float kSeconds = 0.2f;

  // Starts the fade on a game's root, hidden from its first frame on.
  static void Begin(engine::GameObject& root);
  // How much of the incoming board shows after age seconds of the step,
  // 0 to 1; the leaving board shows the rest.
  static float Shown(float age);

  std::string TypeName() const override { return "BoardFadeIn"; }

 protected:
  void Frame() override;
  // Counted in unscaled time: a step sets the time scale to 1, but the fade
  // must also end while a view over the board holds the game still.
  engine::FrameNeed NeedsFrames() const override { return done_ ? engine::FrameNeed::None : engine::FrameNeed::RealTime; }

 private:
  float age_ = 0;
  bool done_ = false;
};

}  // namespace numbricks
