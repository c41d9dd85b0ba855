/*
 * Ties a RollingNumber to a text: a change to the number is followed by a write, and Frame
 * advances it until it arrives. TakeLabel must run first, since Write does nothing without a
 * label.
 */
#include "hud/counting_label.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "progress/reduced_motion.h"

namespace numbricks {

void CountingLabel::TakeLabel() { label_ = gameObject().GetComponent<engine::ui::Text>(); }

void CountingLabel::ShowAtOnce(int value) {
  number_.Jump(value);
  showing_ = true;
  Write();
}

void CountingLabel::CountTo(int value) {
  // Before the first value there is no shown number to start from; rolling would count up from the
  // default 0.
  if (!showing_ || ReducedMotion::IsOn(runtime())) {
    ShowAtOnce(value);
    return;
  }
  number_.RollTo(value);
  Write();
}

void CountingLabel::EndCountIn(float seconds) {
  if (ReducedMotion::IsOn(runtime())) return;
  number_.EndIn(seconds);
  Write();
}

void CountingLabel::Frame() {
  if (!number_.Rolling()) return;
  number_.Advance(runtime().GetTime().UnscaledDeltaTime());
  Write();
}

void CountingLabel::Write() {
  engine::ui::Text* label = label_.Get();
  if (!label) return;
  std::string text = std::to_string(number_.Shown());
  // Unchanged text is left as it is, so an unchanged number costs no redraw.
  if (label->text != text) label->text = std::move(text);
}

}  // namespace numbricks
