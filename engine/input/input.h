#pragma once
// The keys as the platform hands them over: queued between frames, applied in
// the frame's input phase, then polled or heard; the window's focus; and who
// holds the input (a modal layer) or the back key (a claim) now. One per
// runtime. The pointer goes to the UI's event system (engine/ui/event_system.h).

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/input/key_names.h"

namespace engine {

class BackKeyClaim;
class ModalInput;
class Runtime;

class Input {
 public:
  // The runtime's input, made on first use.
  static Input& Current(Runtime& runtime);
  // Made by the runtime (Current), where it adds its frame hook.
  explicit Input(Runtime& runtime);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  void QueueKey(Key key, bool down) { keyQueue_.push_back({key, down}); }
  // The window lost the player's attention: another window took the focus,
  // or it was minimised.
  void QueueFocusLost() { focusLostQueued_ = true; }

  // Held keys, polled by games; none while a modal layer holds the input.
  bool GetKey(Key key) const { return !Modal() && held_.count(key) != 0; }
  // Pressed during this frame's input phase; none while a modal layer holds the input.
  bool GetKeyDown(Key key) const { return !Modal() && pressedThisFrame_.count(key) != 0; }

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

  // Sees every key press and release first, a modal layer's included, and
  // answers whether it takes the key: the keyboard focus (engine/ui) takes
  // Tab, and Return and Space while they press its control. A key taken goes
  // nowhere else: no layer or listener hears it and polling reads it as up.
  using KeyFilter = std::function<bool(Key key, bool down)>;
  void SetKeyFilter(KeyFilter filter) { keyFilter_ = std::move(filter); }

  // The input phase's first step, run by the frame hook: the queued keys
  // change the key state.
  void ApplyKeys();

 private:
  struct KeyEvent {
    Key key;
    bool down;
  };
  std::deque<KeyEvent> keyQueue_;
  std::set<Key> held_;
  std::set<Key> pressedThisFrame_;
  bool focusLostQueued_ = false;
  KeyFilter keyFilter_;
  std::vector<Ref<ModalInput>> modals_;  // the last one holds the input
  std::vector<Ref<BackKeyClaim>> backKeyClaims_;  // the last one takes the key
};

}  // namespace engine
