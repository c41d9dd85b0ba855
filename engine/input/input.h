#pragma once
// Input as the platform hands it over: pointer events queued between frames
// (dispatched in the frame's input phase) and keys that can be polled.

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/key_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class BackKeyClaim;
class ModalInput;

struct PointerInput {
  enum class Kind { Down, Up, Move };
  Kind kind = Kind::Move;
  // Canvas units, origin at the bottom left, y up.
  Vec2 position;
};

class Input {
 public:
  void QueuePointer(PointerInput event) { pointerQueue_.push_back(event); }
  void QueueKey(Key key, bool down) { keyQueue_.push_back({key, down}); }
  // The window lost the player's attention: another window took the focus,
  // or it was minimised.
  void QueueFocusLost() { focusLostQueued_ = true; }

  // Held keys, polled by games; none while a modal layer holds the input.
  bool GetKey(Key key) const { return !Modal() && held_.count(key) != 0; }
  // Pressed during this frame's input phase; none while a modal layer holds the input.
  bool GetKeyDown(Key key) const { return !Modal() && pressedThisFrame_.count(key) != 0; }
  Vec2 PointerPosition() const { return pointer_; }
  bool PointerHeld() const { return pointerHeld_; }

  // Raised in the input phase for each key press, after the key state
  // changed; silent while a modal layer holds the input (it gets the keys).
  Signal<Input, Key> KeyPressed;
  // Raised in the input phase, before the keys, when the window lost the
  // focus or was minimised since the last frame (once, however often).
  Signal<Input> FocusLost;

  // The modal layer that holds the input now, or none (see modal_input.h).
  ModalInput* Modal() const;
  void HoldModal(ModalInput& layer);
  void ReleaseModal(const ModalInput& layer);

  // The claim that takes the back key now, or none (see back_key_claim.h).
  BackKeyClaim* BackKeyClaimant() const;
  // Gives the back key to the claim that takes it now; false with none.
  bool PressBackKey();
  void ClaimBackKey(BackKeyClaim& claim);
  void ReleaseBackKey(const BackKeyClaim& claim);

  // Runtime side: hands out the queued pointer events and applies key events.
  std::deque<PointerInput> TakePointerEvents();
  void ApplyKeys();

 private:
  struct KeyEvent {
    Key key;
    bool down;
  };
  std::deque<PointerInput> pointerQueue_;
  std::deque<KeyEvent> keyQueue_;
  std::set<Key> held_;
  std::set<Key> pressedThisFrame_;
  Vec2 pointer_;
  bool pointerHeld_ = false;
  bool focusLostQueued_ = false;
  std::vector<Ref<ModalInput>> modals_;  // the last one holds the input
  std::vector<Ref<BackKeyClaim>> backKeyClaims_;  // the last one takes the key
};

}  // namespace engine
