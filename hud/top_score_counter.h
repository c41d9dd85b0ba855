#pragma once
// The best score of the game on screen; follows games like the score counter.

#include "hud/score_counter.h"

namespace numbricks {

class TopScoreCounter : public ScoreCounter {
 public:
  int Value() const override;

  std::string TypeName() const override { return "TopScoreCounter"; }
};

}  // namespace numbricks
