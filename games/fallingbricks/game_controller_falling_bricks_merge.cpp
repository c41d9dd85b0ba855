// The merge cascade that follows every landing: each pass gathers the groups
// of two or more equal bricks around the cells that changed into their first
// listed cell, multiplies each target's number by the power of two nearest
// to its group's size, plays one merge sound and rolls for one coin, lets
// the bricks above the emptied cells fall, and starts the next pass from
// every cell that changed. The first pass that finds nothing ends it.

#include <algorithm>
#include <utility>

#include "common/saturating.h"
#include "engine/core/math.h"
#include "games/fallingbricks/game_controller_falling_bricks.h"

namespace numbricks {

int MergeMultiplier(int groupSize) { return engine::mathf::ClosestPowerOfTwo(groupSize); }

void GameControllerFallingBricks::Merge(std::vector<Coords> cells, Callback onComplete) {
  SetAnimating(true);
  auto pass = std::make_shared<MergePass>();
  pass->onComplete = std::move(onComplete);
  // The search holds a count of its own until every group has set off: a
  // travel shorter than a frame arrives inside the call that starts it, and
  // must not end the pass while later cells are still to be examined.
  pass->animationsLeft = 1;
  engine::Ref<GameControllerFallingBricks> self = this;
  for (Coords cell : cells) {
    NumberedBrick* target = BrickAt(cell);
    if (!target) continue;
    // Cleared at once, so groups of one pass never share a brick; a later
    // cell of the same group is found empty, or alone.
    auto paths = TakeGroup(cell, 2, &pass->merged);
    if (!paths) continue;
    const std::size_t group = pass->groups.size();
    pass->groups.push_back({target, static_cast<int>((*paths)->size()) + 1});
    ++pass->animationsLeft;
    AnimateMerge(*paths, [self, pass, group] {
      if (auto* game = self.Get()) game->OnGroupArrived(pass, group);
    });
  }
  if (pass->groups.empty()) {
    isAnimating = isOver;
    if (pass->onComplete) pass->onComplete();
    return;
  }
  ReleaseGroup(pass);
}

void GameControllerFallingBricks::OnGroupArrived(const MergePassRef& pass, std::size_t group) {
  pass->lastArrived = group;
  ReleaseGroup(pass);
}

void GameControllerFallingBricks::ReleaseGroup(const MergePassRef& pass) {
  if (--pass->animationsLeft == 0) UpgradeGroups(pass);
}

void GameControllerFallingBricks::UpgradeGroups(const MergePassRef& pass) {
  Play(mergingSfx);
  engine::Ref<GameControllerFallingBricks> self = this;
  bool continued = false;
  for (std::size_t i = 0; i < pass->groups.size(); ++i) {
    NumberedBrick* target = pass->groups[i].target.Get();
    if (!target) continue;
    Renumber(*target,
             std::min(SaturatingMul(target->Number(), MergeMultiplier(pass->groups[i].size)), kLargestNumber));
    if (i == pass->lastArrived) {
      continued = true;
      target->DoMergingAnimation([self, pass, i] {
        if (auto* game = self.Get()) game->OnMergeShown(pass, i);
      });
    } else {
      target->DoMergingAnimation();
    }
    gameState->SetScore(SaturatingAdd(gameState->Score(), target->Number()));
    ShowScoreGain(*target, target->Number());
  }
  if (!continued) OnMergeShown(pass, pass->lastArrived);
}

void GameControllerFallingBricks::OnMergeShown(const MergePassRef& pass, std::size_t group) {
  if (const NumberedBrick* target = pass->groups[group].target.Get()) RollCoin(*target);
  engine::Ref<GameControllerFallingBricks> self = this;
  Normalize(landingSfx, [self, pass](std::vector<Coords> moved) {
    GameControllerFallingBricks* game = self.Get();
    if (!game) return;
    // Next: every cell of every group of this pass, then every cell a brick fell into.
    std::vector<Coords> cells = pass->merged;
    cells.insert(cells.end(), moved.begin(), moved.end());
    game->Merge(std::move(cells), pass->onComplete);
  });
}

}  // namespace numbricks
