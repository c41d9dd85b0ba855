#pragma once
// The coin effect: a handful of coin-coloured discs fly out of a point, then
// fly on to the coin counter (the object named targetName), which is where
// the coin went, and the counter beside it counts the coin in as the first
// piece lands; without one on screen they fall a little and fade. The pieces
// stay on the screen: a piece that would fly out past an edge flies inward
// instead, and none is ever drawn beyond the canvas. Under reduced motion
// there is no fountain: one coin glides straight to the counter, or fades
// where it is without one. The motion is fixed (no random draws), so the
// effect never disturbs the game's sequence of random numbers.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace numbricks {

class CoinBurst : public engine::Component {
 public:
  int pieces = 8;
  float pieceSize = 34;
  float speed = 420;       // canvas units per second at the start
  float gravity = -900;    // canvas units per second squared
  float lifetime = 1.2f;   // seconds until every piece is gone; the copy is destroyed later
  engine::Rgba color = engine::Rgba::Hex(0xffc83d);
  std::string targetName = "CoinIcon";
  float burstFor = 0.3f;   // seconds before the pieces turn toward the counter
  float calmFor = 0.35f;   // seconds of the single coin's glide under reduced motion

  std::string TypeName() const override { return "CoinBurst"; }

 protected:
  void OnCreate() override;
  void Frame() override;

 private:
  struct Piece {
    engine::Ref<engine::GameObject> object;
    engine::Vec2 velocity;
  };

  // Turns a piece that would leave the screen during the burst inward.
  engine::Vec2 AimedInward(engine::Vec2 velocity) const;
  engine::Vec2 BurstPosition(const Piece& piece, float age) const;
  engine::Vec2 OnScreen(engine::Vec2 position) const;
  void CalmFrame();
  // How far piece i of the flight is at flight progress 0..1 (1: landed).
  float FlightOf(std::size_t i, float flight) const;
  // The age at which the first piece reaches the counter.
  float FirstLanding() const;

  std::vector<Piece> pieces_;
  float age_ = 0;
  // Where the counter is, from this object's position; none without one.
  std::optional<engine::Vec2> target_;
  // The canvas in this object's units, less half a piece at every edge.
  engine::Vec2 screenMin_, screenMax_;
  bool calm_ = false;  // reduced motion
};

}  // namespace numbricks
