#pragma once
// A number on its way from one value to another, as a counter shows it: it
// passes through the values between, quickly at first and slowing toward the
// end, and reaches the exact new value only when its time is up. Shown values
// never pass the new value, so a count up never shows more than it ends on.

#include <cstdint>

namespace numbricks {

class RollingNumber {
 public:
  // Seconds from the old value to the new one.
  static constexpr float kDuration = 0.4f;

  int Shown() const;
  int Target() const { return to_; }
  // Still on its way: what it shows differs from where it ends.
  bool Rolling() const { return Shown() != to_; }

  // Shows value at once.
  void Jump(int value);
  // Counts from what it shows now to value; a roll already heading there
  // goes on unchanged.
  void RollTo(int value);
  // The roll under way ends `seconds` from now rather than sooner: it holds
  // what it shows until the last kDuration of that time. Nothing rolling,
  // nothing changes.
  void EndIn(float seconds);
  void Advance(float seconds);

 private:
  int from_ = 0;
  int to_ = 0;
  float wait_ = 0;
  float elapsed_ = kDuration;
};

}  // namespace numbricks
