#pragma once
// The playing piece of every game: shows a number in the current theme's
// colours and plays the animations the games chain through completion
// callbacks (timed moves, paths, landing, merging, blinking).
//
// Motion as the player sees it: a path is one continuous travel on one
// clock, a step of the travel time per position, so after every frame the
// brick stands where the elapsed time puts it, with no stop and no hop at
// the corners however uneven the frames. A travelling brick is drawn above
// the bricks it passes. A new brick grows in, and one that arrives at the end of
// a path settles. The "reduced motion" setting (progress/reduced_motion.h)
// shortens the travels and leaves out the grow-in, settle, squash and pop.

#include <functional>
#include <vector>

#include "board/brick.h"
#include "engine/animation/animator.h"
#include "engine/core/math.h"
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
  // Through the positions in order, one travel time per position, on one
  // clock; onDone once, in the first frame whose elapsed time reaches the
  // end. A later path replaces a running one.
  void DoLocalPath(std::vector<engine::Vec2> positions, Callback onDone = {});
  // Ends a running path where the brick stands, without its callback: what
  // takes the brick over (a merge gathering it) moves it from now on.
  void StopTravel();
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
  // A brick that joins the board while others travel goes under them, so
  // none of them slides under it even for the frame it appears in.
  void JoinUnderTravellingBricks();

  std::string TypeName() const override { return "NumberedBrick"; }

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateColors(const ThemePreset& theme);
  void LocalMove(engine::Vec2 position, Callback onDone);
  void DelayedCall(Callback callback, float delay);
  void Fire(const char* trigger);
  void FollowPath(std::vector<engine::Vec2> positions, Callback onDone);
  // travelling_, counted class-wide (travelling_bricks.h).
  void SetTravelling(bool on);
  bool MotionReduced() const;
  // The animator, when its template lets the brick grow in.
  engine::Animator* GrowingAnimator() const;

  int number_ = 0;
  int colorIndex_ = 0;
  int travel_ = 0;           // counts paths started and stopped: only the latest runs
  bool travelling_ = false;  // on a path: other travellers leave it its place in the draw order
};

}  // namespace numbricks
