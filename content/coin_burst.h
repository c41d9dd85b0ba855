#pragma once
// The coin effect: a handful of coin-coloured discs fly out of a point, fall
// a little and fade. The motion is fixed (no random draws), so the effect
// never disturbs the game's sequence of random numbers.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace numbricks::content {

class CoinBurst : public engine::Component {
 public:
  int pieces = 8;
  float pieceSize = 34;
  float speed = 420;       // canvas units per second at the start
  float gravity = -900;    // canvas units per second squared
  float lifetime = 1.2f;   // seconds until every piece is gone; the copy is destroyed later
  engine::Rgba color = engine::Rgba::Hex(0xffc83d);

  std::string TypeName() const override { return "CoinBurst"; }

 protected:
  void OnCreate() override;
  void Frame() override;

 private:
  struct Piece {
    engine::Ref<engine::GameObject> object;
    engine::Vec2 velocity;
  };

  std::vector<Piece> pieces_;
  float age_ = 0;
};

}  // namespace numbricks::content
