#pragma once
// A text on the same object that shows a number and counts to each new one
// over a short time instead of jumping to it. It counts in unscaled time, so
// a paused game's counters still arrive. The first number it shows, and every
// number while the player has reduced motion on, shows at once. It only
// shows: what it counts toward is always the stored value.

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "hud/rolling_number.h"

namespace numbricks {

class CountingLabel : public engine::Component {
 public:
  // The number the text shows now, and the one it ends on.
  int ShownValue() const { return number_.Shown(); }
  int TargetValue() const { return number_.Target(); }

  engine::FrameNeed NeedsFrames() const override {
    return number_.Rolling() ? engine::FrameNeed::RealTime : engine::FrameNeed::None;
  }

 protected:
  // Takes the text on the same object; call before showing anything.
  void TakeLabel();
  void ShowAtOnce(int value);
  void CountTo(int value);
  // The count under way ends `seconds` from now (see RollingNumber::EndIn).
  void EndCountIn(float seconds);

  void Frame() override;

 private:
  void Write();

  engine::Ref<engine::ui::Text> label_;
  RollingNumber number_;
  bool showing_ = false;  // a number was shown; before it the text is left alone
};

}  // namespace numbricks
