// Timed moves and scales: the curve, arrival with one callback, scaled time,
// and silence once an object involved is gone or the tween is cancelled.

#include "engine/animation/tween.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Runs tweens on a headless runtime and checks the target's position or scale and the number of
// arrivals after steps of known length. The fixture makes one object as owner and another as the
// thing moved, then spends an empty frame so that the first step of a tween counts from zero. Each
// tween takes both objects, an end value, a length, a curve and a callback, and reports through
// the shared arrivals counter or a callback of the test's own.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    owner = &scene.CreateObject("Owner").AddComponent<Component>();
    target = &scene.CreateObject("Slot");
    target->rect.anchoredPosition = {100, 200};
    // A frame of no time: the first step of a tween started now adds nothing.
    driver.Step(0);
  }
  Tween::Callback Count() {
    return [this] { ++arrivals; };
  }

  MemoryPreferences prefs;
  Runtime runtime{prefs};
  // Taken from runtime, so it has to be declared after it; the constructor then creates its
  // objects through it.
  Scene& scene = runtime.ActiveScene();
  HeadlessDriver driver{runtime};
  Component* owner = nullptr;
  GameObject* target = nullptr;
  int arrivals = 0;
};

TEST_F(TweenTest, HalfWayTheCurveDecidesWhereItIsAndAtTheEndItArrivesOnce) {
  struct Case {
    Ease ease;
    float halfWay;  // share of the way covered at half the time
  };
  // OutCubic gives 1 - 0.5 cubed = 0.875. OutBack goes beyond the goal on its way: at half time x
  // is 100 + 200 * 1.0877, about 317.5, though the move ends at 300.
  const Case cases[] = {{Ease::Linear, 0.5f}, {Ease::OutCubic, 0.875f}, {Ease::OutBack, 1.0876975f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    target->rect.anchoredPosition = {100, 200};
    arrivals = 0;
    driver.Step(0);
    const Tween tween = Tween::Move(*owner, *target, {300, 0}, 1, c.ease, Count());
    driver.Step(0.5f);
    EXPECT_NEAR(target->rect.anchoredPosition.x, 100 + 200 * c.halfWay, 1e-3);
    EXPECT_NEAR(target->rect.anchoredPosition.y, 200 - 200 * c.halfWay, 1e-3);
    EXPECT_TRUE(tween.Running());
    EXPECT_EQ(arrivals, 0);
    driver.Step(0.49f);
    EXPECT_EQ(arrivals, 0) << "not before its time";
    // The time reaches 1.01 s, a little past the end, yet the target must stand exactly on its
    // goal, not beyond it.
    driver.Step(0.02f);
    EXPECT_EQ(target->rect.anchoredPosition, (Vec2{300, 0}));
    EXPECT_FALSE(tween.Running());
    driver.RunFor(0.5f);
    EXPECT_EQ(arrivals, 1);
  }
}

TEST_F(TweenTest, ScalesGlideTooAndAPausedGameHoldsThemStill) {
  target->rect.localScale = {0.5f, 0.5f};
  Tween::Scale(*owner, *target, {1, 1}, 0.2f, Ease::Linear, Count());
  // Half of 0.2 s covers half of the way from 0.5 to 1, hence 0.75. The paused second that follows
  // is five times the tween's length and must add nothing.
  driver.Step(0.1f);
  EXPECT_NEAR(target->rect.localScale.x, 0.75f, 1e-5);
  runtime.GetTime().SetTimeScale(0);
  driver.RunFor(1);
  EXPECT_NEAR(target->rect.localScale.x, 0.75f, 1e-5);
  EXPECT_EQ(arrivals, 0);
  runtime.GetTime().SetTimeScale(1);
  driver.Step(0.1f);
  EXPECT_EQ(target->rect.localScale, (Vec2{1, 1}));
  EXPECT_EQ(target->rect.anchoredPosition, (Vec2{100, 200})) << "a scale leaves the position alone";
  EXPECT_EQ(arrivals, 1);
}

TEST_F(TweenTest, NoSecondsArriveAtOnce) {
  // No frame is stepped before the checks, so the move and its callback both happen inside this
  // call.
  Tween::Move(*owner, *target, {5, 5}, 0, Ease::OutBack, Count());
  EXPECT_EQ(target->rect.anchoredPosition, (Vec2{5, 5}));
  EXPECT_EQ(arrivals, 1);
}

// Whatever ends it early, it ends without a word and touches nothing after.
TEST_F(TweenTest, ItStopsSilentlyWithEitherObjectOrWhenCancelled) {
  enum class End { DestroyTarget, DestroyOwner, Cancel };
  for (End end : {End::DestroyTarget, End::DestroyOwner, End::Cancel}) {
    SCOPED_TRACE(static_cast<int>(end));
    // New objects for each pass, since the pass before may have destroyed its owner or target.
    owner = &scene.CreateObject("Owner").AddComponent<Component>();
    target = &scene.CreateObject("Slot");
    arrivals = 0;
    driver.Step(0);
    Tween tween = Tween::Move(*owner, *target, {300, 300}, 0.2f, Ease::Linear, Count());
    driver.Step(0.1f);
    // A copy, because the target itself may be gone by the time it is compared.
    const Vec2 halfWay = target->rect.anchoredPosition;
    if (end == End::DestroyTarget) scene.Destroy(*target);
    if (end == End::DestroyOwner) scene.Destroy(owner->gameObject());
    if (end == End::Cancel) tween.Cancel();
    driver.Step(0);  // the end of this frame destroys what was marked
    EXPECT_FALSE(tween.Running());
    driver.RunFor(0.5f);
    EXPECT_EQ(arrivals, 0);
    if (end != End::DestroyTarget) {
      EXPECT_EQ(target->rect.anchoredPosition, halfWay);
    }
    tween.Cancel();  // harmless afterwards
  }
}

TEST_F(TweenTest, TheCallbackMayStartTheNextLegAndEachLegCallsBackOnce) {
  int legs = 0;
  std::function<void()> next = [&] {
    // The first two arrivals start another leg of 10 from where the target stands, 110 to 120 to
    // 130, and the third stops the chain.
    if (++legs < 3) Tween::Move(*owner, *target, target->rect.anchoredPosition + Vec2{10, 0}, 0.1f, Ease::Linear, next);
  };
  Tween::Move(*owner, *target, {110, 200}, 0.1f, Ease::Linear, next);
  driver.RunFor(1);
  EXPECT_EQ(legs, 3);
  EXPECT_EQ(target->rect.anchoredPosition, (Vec2{130, 200}));
}

}  // namespace
}  // namespace engine
