#pragma once
// The playing piece of every game: shows a number in the current theme's
// colours and plays the animations the games chain through completion
// callbacks (timed moves, paths, landing, merging, blinking).
//
// Motion as the player sees it: a path is one even travel with no hop at
// the corners, ending in the same frames as its moves counted one by one
// (see LocalMove). A travelling brick is drawn above the
// bricks it passes. A new brick grows in, and one that arrives at the end of
// a path settles. The "reduced motion" setting (progress/reduced_motion.h)
// shortens the travels and leaves out the grow-in, settle, squash and pop.

#include <functional>
#include <vector>

#include "board/brick.h"
#include "engine/animator.h"
#include "engine/math.h"
#include "themes/theme_preset.h"

namespace numbricks {

class NumberedBrick : public Brick {
 public:
  enum class CollectionType { Linear = 0, Parallel = 1 };
  using Callback = std::function<void()>;

  // Set by the template.
  engine::Ref<engine::ui::Text> label;        // may be none: the brick shows no number
  engine::Ref<engine::ui::Image> labelImage;  // may be none
  float moveDuration = 0.08f;                 // seconds per timed move; positive
  CollectionType sritesCollection = CollectionType::Linear;
  // Grows in when it first shows; off where a brick must be seen at rest at once.
  bool growIn = true;

  int Number() const { return number_; }
  // Needs a label: the number is written into it even while it is hidden.
  void SetNumber(int number);
  int ColorIndex() const { return colorIndex_; }
  // Recolours the brick with the current theme.
  void SetColorIndex(int index);

  // Moves the anchored position to position in TravelDuration() of scaled time.
  void DoLocalMove(engine::Vec2 position, Callback onDone = {});
  // One timed move per position, in order; onDone once after the last.
  void DoLocalPath(std::vector<engine::Vec2> positions, Callback onDone = {});
  // moveDuration, shortened under reduced motion.
  float TravelDuration() const;
  // Fire "Land" / "Merge"; onDone runs 0.25 s of scaled time later.
  void DoLandingAnimation(Callback onDone = {});
  void DoMergingAnimation(Callback onDone = {});
  // "Blink" starts the selection mark, "Default" ends it.
  void DoBlinkingAnimation();
  void DoStopBlinking();
  // Drawn over the bricks it meets on its way rather than under them, but
  // not over what the board shows above all bricks (a cursor, a mark). Every
  // timed move does it; a travel driven from outside calls it as it sets off.
  void RaiseAboveOtherBricks();

  std::string TypeName() const override { return "NumberedBrick"; }

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  void UpdateColors(const ThemePreset& theme);
  // goesOn: the move is the next leg of a path, starting where the last one ended.
  void LocalMove(engine::Vec2 position, bool goesOn, Callback onDone);
  void DelayedCall(Callback callback, float delay);
  void Fire(const char* trigger);
  void FollowPath(std::shared_ptr<std::vector<engine::Vec2>> positions, Callback onDone, bool goesOn = false);
  bool MotionReduced() const;
  // The animator, when its template lets the brick grow in.
  engine::Animator* GrowingAnimator() const;

  int number_ = 0;
  int colorIndex_ = 0;
  engine::ScopedConnection themeChanged_;
};

}  // namespace numbricks
