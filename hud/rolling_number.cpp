/*
 * Works out the shown value on demand from from_, to_ and elapsed_; Advance only moves the clock,
 * using up wait_ before elapsed_ grows.
 */
#include "hud/rolling_number.h"

#include <algorithm>

#include "engine/animation/easing.h"

namespace numbricks {

int RollingNumber::Shown() const {
  if (elapsed_ >= kDuration || from_ == to_) return to_;
  const double eased = engine::easing::OutCubic(std::max(0.0f, elapsed_) / kDuration);
  const auto span = static_cast<std::int64_t>(to_) - from_;
  // Cut toward zero, so toward the old value; the new one shows only at the end.
  auto done = static_cast<std::int64_t>(static_cast<double>(span) * std::min(eased, 1.0));
  // Easing can round to 1 before the time is up. A roll from 10 to 15 then shows 14, which keeps
  // Rolling true until elapsed_ reaches kDuration.
  if (done == span) done -= span > 0 ? 1 : -1;
  return static_cast<int>(from_ + done);
}

void RollingNumber::Jump(int value) {
  from_ = to_ = value;
  wait_ = 0;
  elapsed_ = kDuration;
}

void RollingNumber::RollTo(int value) {
  if (value == to_) return;
  from_ = Shown();
  to_ = value;
  wait_ = 0;
  elapsed_ = 0;
}

void RollingNumber::EndIn(float seconds) {
  if (!Rolling()) return;
  from_ = Shown();
  // For 1 second this waits 0.6 and rolls for 0.4; for 0.2 there is no wait and the roll still
  // takes 0.4.
  wait_ = std::max(0.0f, seconds - kDuration);
  elapsed_ = 0;
}

void RollingNumber::Advance(float seconds) {
  if (!Rolling()) return;
  const float waited = std::min(wait_, seconds);
  wait_ -= waited;
  elapsed_ += seconds - waited;
}

}  // namespace numbricks
