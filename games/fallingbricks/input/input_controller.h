#pragma once
// The commands that steer a falling brick, and the base of the
// components that turn raw input into them. Any number of input components
// raise the same commands and the game listens to them, so neither side
// holds a reference to the other.
//
// The commands belong to the runtime: one set per running game, shared by
// every scene it loads and gone with it, so two runs (two tests) never hear
// each other.

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class Runtime;
}

namespace numbricks {

class InputController;

class InputCommands {
 public:
  engine::Signal<InputCommands> Left;       // one column to the left
  engine::Signal<InputCommands> Right;      // one column to the right
  engine::Signal<InputCommands> Down;       // drop
  engine::Signal<InputCommands, int> Move;  // to the column with this index
  // A pointer pressed on the board's input, and its release as a drop. A
  // press belongs to the brick falling when it was made: a release after
  // that brick landed drops nothing.
  engine::Signal<InputCommands> Press;
  engine::Signal<InputCommands> Release;

 private:
  // Only input components give commands.
  friend class InputController;
  void GoLeft() { Left.Raise(); }
  void GoRight() { Right.Raise(); }
  void Drop() { Down.Raise(); }
  void MoveTo(int column) { Move.Raise(column); }
  void PressDown() { Press.Raise(); }
  void LetGo() { Release.Raise(); }
};

class InputController : public engine::Component {
 public:
  // The commands of the given run of the game.
  static InputCommands& Commands(engine::Runtime& runtime);

  std::string TypeName() const override { return "InputController"; }

 protected:
  // Raise the commands of the runtime this component runs in; nothing
  // happens while nobody listens.
  void OnLeft();
  void OnRight();
  void OnDown();
  void OnMove(int column);
  void OnPress();
  void OnRelease();
};

}  // namespace numbricks
