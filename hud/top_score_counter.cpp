/*
 * Gives zero while there is no followed record to read.
 */
#include "hud/top_score_counter.h"

namespace numbricks {

int TopScoreCounter::Value() const {
  auto state = FollowedState();
  return state ? state->TopScore() : 0;
}

}  // namespace numbricks
