#pragma once
// The board a step of the carousel replaces leaves the screen as the next
// one comes in: a still picture of it fades out in step with the next
// board's fade in, drawn under it, and goes when the fade ends.
//
// Only the picture stays (engine::ui::MakeDrawnCopy): the game itself goes
// at the end of the frame of the step, its own clean-up with it, so nothing
// of it runs or calls back while its picture leaves. A step during a step
// pictures the board as it then shows, half faded in; the earlier picture
// fades on by itself. Under reduced motion there is no picture: the board
// goes at once, as the next one shows at once.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace numbricks {

class LeavingBoard : public engine::Component {
 public:
  static constexpr const char* kName = "LeavingBoard";

  // Pictures a game's root as it stands, before the next game is built so
  // that the picture is drawn under it; none under reduced motion.
  static void Begin(const engine::GameObject& root);

  std::string TypeName() const override { return "LeavingBoard"; }

 protected:
  void Frame() override;
  // Unscaled, as the next board's fade in is.
  engine::FrameNeed NeedsFrames() const override { return done_ ? engine::FrameNeed::None : engine::FrameNeed::RealTime; }

 private:
  float from_ = 1;  // how much of the board showed when it began to leave
  float age_ = 0;
  bool done_ = false;
};

}  // namespace numbricks
