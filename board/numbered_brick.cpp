#include "board/numbered_brick.h"

#include <cmath>
#include <memory>
#include <string>

#include "board/point_along.h"
#include "board/travelling_bricks.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "progress/reduced_motion.h"
#include "themes/color_table.h"
#include "themes/theme_controller.h"

namespace numbricks {
namespace {

constexpr float kAnimationDelay = 0.25f;
// Triggers of the brick's own motion, beside the games' "Land" and "Merge".
constexpr const char* kAppear = "Appear";
constexpr const char* kSettle = "Settle";

// The table's entry for index (see color_table.h); none for an empty table,
// which is a content fault that should leave the colour alone rather than crash.
const engine::Rgba* Entry(const std::vector<engine::Rgba>& table, int index) {
  if (table.empty()) return nullptr;
  return &table[static_cast<std::size_t>(TableEntry(index, static_cast<int>(table.size())))];
}

}  // namespace

void NumberedBrick::SetNumber(int number) {
  number_ = number;
  if (label) label->text = std::to_string(number);
}

void NumberedBrick::SetColorIndex(int index) {
  colorIndex_ = index;
  UpdateColors(*ThemeController::Instance(runtime()).CurrentTheme());
}

engine::Animator* NumberedBrick::GrowingAnimator() const {
  auto* animator = gameObject().GetComponent<engine::Animator>();
  const bool canAppear = animator && animator->controller && animator->controller->triggers.contains(kAppear);
  return canAppear ? animator : nullptr;
}

// A new brick grows in, small from the first frame it is drawn in.
void NumberedBrick::OnCreate() {
  if (engine::Animator* animator = GrowingAnimator(); animator && growIn && !MotionReduced()) animator->Play(kAppear);
}

void NumberedBrick::Start() {
  if (engine::Animator* animator = GrowingAnimator(); animator && animator->CurrentState() == kAppear) {
    if (!growIn) {
      // Its maker wants it at rest from the start after all.
      animator->Play(animator->controller->states.front().name);
    } else {
      // One that its game set to land as it was made (an arrival) lands by
      // growing in, which ends in a little give; a merge or a blink set on
      // it takes over as triggers do.
      animator->ResetTrigger("Land");
    }
  }
  ThemeController& themes = ThemeController::Instance(runtime());
  UpdateColors(*themes.CurrentTheme());
  themes.ThemeChanged.Subscribe(*this, [this](const ThemeRef& theme) {
    if (theme) UpdateColors(*theme);
  });
}

void NumberedBrick::UpdateColors(const ThemePreset& theme) {
  const bool textLabels = theme.label.labelType == LabelType::Text;
  if (label) {
    if (labelImage) labelImage->gameObject().SetActive(false);
    label->gameObject().SetActive(textLabels);
    if (auto* color = Entry(theme.labelColors, colorIndex_)) label->color = *color;
  }
  if (labelImage && !textLabels) {
    const SpritesCollectionRef& set = sritesCollection == CollectionType::Linear ? theme.label.linearCollection
                                                                                 : theme.label.parallelCollection;
    const bool shown = set && !set->Sprites().empty();
    if (shown) {
      const int count = static_cast<int>(set->Sprites().size());
      labelImage->sprite = set->Sprites()[static_cast<std::size_t>(TableEntry(colorIndex_, count))];
      if (auto* color = Entry(theme.labelColors, colorIndex_)) labelImage->color = *color;
    }
    labelImage->gameObject().SetActive(shown);
  }
  if (!sprite) return;
  const engine::Rgba* background = nullptr;
  if (!label && !theme.spriteNoLabelColors.empty()) {
    const int count = static_cast<int>(theme.spriteNoLabelColors.size());
    background = &theme.spriteNoLabelColors[static_cast<std::size_t>(engine::mathf::Repeat(colorIndex_, count))];
  } else {
    background = Entry(theme.spriteColors, colorIndex_);
  }
  if (background) sprite->color = *background;
}

void NumberedBrick::DoLocalMove(engine::Vec2 position, Callback onDone) { LocalMove(position, std::move(onDone)); }

void NumberedBrick::DoLocalPath(std::vector<engine::Vec2> positions, Callback onDone) {
  FollowPath(std::move(positions), std::move(onDone));
}

bool NumberedBrick::MotionReduced() const { return ReducedMotion::IsOn(runtime()); }

float NumberedBrick::TravelDuration() const {
  return MotionReduced() ? moveDuration * ReducedMotion::kTravelShare : moveDuration;
}

void NumberedBrick::FollowPath(std::vector<engine::Vec2> positions, Callback onDone) {
  if (positions.empty()) {
    if (onDone) onDone();
    return;
  }
  // One clock for the whole path, one step of the travel time per position:
  // whatever a frame has left over after a cell is travel on the next one,
  // so the brick stands where the elapsed time puts it after every frame,
  // even or uneven, and arrives in the first frame that reaches the end.
  auto points = std::make_shared<std::vector<engine::Vec2>>();
  points->reserve(positions.size() + 1);
  points->push_back(rectTransform().anchoredPosition);
  points->insert(points->end(), positions.begin(), positions.end());
  const double step = TravelDuration();
  const double duration = step * static_cast<double>(positions.size());
  const int travel = ++travel_;
  auto elapsed = std::make_shared<double>(0.0);
  const engine::Time& time = runtime().GetTime();
  SetTravelling(true);
  // The task belongs to this brick, so the travel and its callback die with it.
  StartTask([this, points, step, duration, travel, elapsed, &time, onDone = std::move(onDone)] {
    if (travel != travel_) return true;  // stopped, or replaced by a later travel
    // Counted from the frame it starts in, as every timed move is.
    *elapsed += time.DeltaTime();
    // Bricks placed since it set off (new ones) would otherwise cover it.
    RaiseAboveOtherBricks();
    if (!TravelOver(*elapsed, duration)) {
      rectTransform().anchoredPosition = PointAlong(*points, *elapsed / step);
      return false;
    }
    rectTransform().anchoredPosition = points->back();
    SetTravelling(false);
    // Settles as it arrives; fired now, the pose starts with the next frame.
    if (!MotionReduced()) Fire(kSettle);
    if (onDone) onDone();
    return true;
  });
}

void NumberedBrick::StopTravel() {
  ++travel_;
  SetTravelling(false);
}

void NumberedBrick::SetTravelling(bool on) {
  if (on == travelling_) return;
  travelling_ = on;
  runtime().ClassWide<TravellingBricks>().count += on ? 1 : -1;
}

// One destroyed on its way travels no more.
void NumberedBrick::OnDestroy() { SetTravelling(false); }

void NumberedBrick::LocalMove(engine::Vec2 position, Callback onDone) {
  const engine::Time& time = runtime().GetTime();
  const engine::Vec2 start = rectTransform().anchoredPosition;
  const float duration = TravelDuration();
  // A move ends as soon as the time counted from the frame it starts in, that
  // frame included, reaches its duration, and shows that share of the way.
  auto elapsed = std::make_shared<float>(0.0f);
  RaiseAboveOtherBricks();
  StartTask([this, &time, start, position, duration, elapsed, onDone = std::move(onDone)] {
    *elapsed += time.DeltaTime();
    if (*elapsed < duration) {
      rectTransform().anchoredPosition = engine::Vec2::Lerp(start, position, *elapsed / duration);
      return false;
    }
    rectTransform().anchoredPosition = position;
    if (onDone) onDone();
    return true;
  });
}

void NumberedBrick::RaiseAboveOtherBricks() {
  engine::GameObject* parent = gameObject().Parent();
  if (!parent) return;
  // Other travellers keep their order: each is over the resting bricks
  // already, and swapping them every frame would only churn.
  // Walked in place from the top down: a travelling brick asks every frame,
  // among a board's worth of siblings, and once raised it meets itself
  // before any resting brick.
  int top = -1;
  for (std::size_t i = parent->ChildCount(); i-- > 0;) {
    const engine::GameObject& sibling = parent->Child(i);
    if (&sibling == &gameObject()) break;
    if (auto* brick = sibling.GetComponent<NumberedBrick>(); brick && !brick->travelling_) {
      top = static_cast<int>(i);
      break;
    }
  }
  if (top >= 0) gameObject().SetSiblingIndex(top);
}

void NumberedBrick::JoinUnderTravellingBricks() {
  engine::GameObject* parent = gameObject().Parent();
  if (!parent || runtime().ClassWide<TravellingBricks>().count == 0) return;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    const engine::GameObject& sibling = parent->Child(i);
    if (&sibling == &gameObject()) return;
    if (auto* brick = sibling.GetComponent<NumberedBrick>(); brick && brick->travelling_) {
      gameObject().SetSiblingIndex(static_cast<int>(i));
      return;
    }
  }
}

void NumberedBrick::DelayedCall(Callback callback, float delay) { StartDelay(delay, std::move(callback)); }

// Under reduced motion the squash and the pop are left out; the games still
// wait the same delay, so their sequences keep their timing.
void NumberedBrick::DoLandingAnimation(Callback onDone) {
  if (!MotionReduced()) Fire("Land");
  DelayedCall(std::move(onDone), kAnimationDelay);
}

void NumberedBrick::DoMergingAnimation(Callback onDone) {
  if (!MotionReduced()) Fire("Merge");
  DelayedCall(std::move(onDone), kAnimationDelay);
}

void NumberedBrick::DoBlinkingAnimation() { Fire("Blink"); }

void NumberedBrick::DoStopBlinking() { Fire("Default"); }

void NumberedBrick::Fire(const char* trigger) {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

}  // namespace numbricks
