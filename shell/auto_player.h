#pragma once
// A game's automatic player: it finds a legal move on the board shown and
// plays it through the hands it is handed, as a player's own input would
// arrive. Whatever plays games unattended (the crash test, the bots' pace
// and coin benches, the soak) reaches a game's player through the game's
// catalogue entry, so none of them names a game or knows its rules.

#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/input/input.h"

namespace numbricks {

class BaseGameController;

// The input a player gives. How frames pass around it is the owner's:
// a bench plays each gesture in one long frame, the crash test in many short
// ones and checks the store after each.
class AutoPlayerHands {
 public:
  virtual ~AutoPlayerHands() = default;

  // A quick press and release on the object.
  virtual void Tap(const engine::GameObject& object) = 0;
  // A key pressed and let go.
  virtual void Key(engine::Key key) = 0;
  // A press on the object, a move to the canvas point to, held there for at
  // least holdSeconds, then let go.
  virtual void Drag(const engine::GameObject& from, engine::Vec2 to, float holdSeconds) = 0;
  // Frames until nothing on the screen waits for time any more.
  virtual void Settle() = 0;
  // Frames until done holds.
  virtual void WaitUntil(const std::function<bool()>& done) = 0;
};

struct AutoPlayStyle {
  // Play as a person does where the player knows how (in the lines game,
  // the move that joins the largest group); otherwise at random.
  bool aim = false;
};

class AutoPlayer {
 public:
  virtual ~AutoPlayer() = default;
  // One legal move, played to its end. False when the game has none left;
  // a game that ends only at one more input has been ended then.
  virtual bool Move() = 0;
};

// Makes the player of one game object; the game, the hands and the random
// source outlive it.
using AutoPlayerMaker = std::function<std::unique_ptr<AutoPlayer>(BaseGameController& game, AutoPlayerHands& hands,
                                                                  engine::Random& random, AutoPlayStyle style)>;

// An AutoPlayerMaker for a Player of the controller kind Game (constructed
// from the game, the hands, the random source and the style): none for a
// controller of another kind.
template <class Player, class Game>
std::unique_ptr<AutoPlayer> MakeAutoPlayerOf(BaseGameController& game, AutoPlayerHands& hands, engine::Random& random,
                                             AutoPlayStyle style) {
  auto* ours = dynamic_cast<Game*>(&game);
  if (!ours) return nullptr;
  return std::make_unique<Player>(*ours, hands, random, style);
}

}  // namespace numbricks
