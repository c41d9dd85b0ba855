#pragma once
// Input as the platform hands it over: pointer events queued between frames
// (dispatched in the frame's input phase) and keys that can be polled.

#include <deque>
#include <set>
#include <string>

#include "engine/event.h"
#include "engine/math.h"

namespace engine {

enum class Key { Unknown, Left, Right, Up, Down, Escape, Space, Return, Backspace, F11, M, P, R };

// The key's name as SDL spells it ("Left", "Escape", "F11"), and back.
std::string KeyName(Key key);
Key KeyFromName(const std::string& name);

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

  // Held keys, polled by games.
  bool GetKey(Key key) const { return held_.count(key) != 0; }
  // Pressed during this frame's input phase.
  bool GetKeyDown(Key key) const { return pressedThisFrame_.count(key) != 0; }
  Vec2 PointerPosition() const { return pointer_; }
  bool PointerHeld() const { return pointerHeld_; }

  // Raised in the input phase for each key press, after the key state changed.
  Event<Key> KeyPressed;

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
};

}  // namespace engine
