#include "board/numbered_brick.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/runtime.h"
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
  UpdateColors(*ThemeController::Instance().CurrentTheme());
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
  ThemeController& themes = ThemeController::Instance();
  UpdateColors(*themes.CurrentTheme());
  themeChanged_ = themes.ThemeChanged.Subscribe(*this, [this](const ThemeRef& theme) {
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

void NumberedBrick::DoLocalMove(engine::Vec2 position, Callback onDone) { LocalMove(position, false, std::move(onDone)); }

void NumberedBrick::DoLocalPath(std::vector<engine::Vec2> positions, Callback onDone) {
  FollowPath(std::make_shared<std::vector<engine::Vec2>>(std::move(positions)), std::move(onDone));
}

bool NumberedBrick::MotionReduced() const { return ReducedMotion::IsOn(runtime().Prefs()); }

float NumberedBrick::TravelDuration() const {
  return MotionReduced() ? moveDuration * ReducedMotion::kTravelShare : moveDuration;
}

void NumberedBrick::FollowPath(std::shared_ptr<std::vector<engine::Vec2>> positions, Callback onDone,
                               bool goesOn) {
  if (positions->empty()) {
    if (onDone) onDone();
    return;
  }
  const engine::Vec2 next = positions->front();
  positions->erase(positions->begin());
  if (positions->empty()) {
    // Settles as it arrives; fired now, the pose starts with the next frame.
    LocalMove(next, goesOn, [this, onDone = std::move(onDone)] {
      if (!MotionReduced()) Fire(kSettle);
      if (onDone) onDone();
    });
    return;
  }
  // The leg's task belongs to this brick, so the rest of the path dies with it.
  LocalMove(next, goesOn, [this, positions, onDone = std::move(onDone)] { FollowPath(positions, onDone, true); });
}

void NumberedBrick::LocalMove(engine::Vec2 position, bool goesOn, Callback onDone) {
  const engine::Time& time = runtime().GetTime();
  const engine::Vec2 start = rectTransform().anchoredPosition;
  const float duration = TravelDuration();
  // A move ends as soon as the time counted from the frame it starts in, that
  // frame included, reaches its duration, and shows that share of the way.
  // The next leg of a path starts in the frame the last one ended, where the
  // brick already stands at the corner: counting that frame again would show
  // two frames' travel in one, a hop at every cell. A leg that goes on
  // instead stays at the corner in that frame and covers its way in the
  // frames left before it ends, one even step a frame at a steady frame
  // rate. It ends in the same frame either way.
  const float firstFrame = time.DeltaTime();
  float shownFrom = 0, shownSpan = duration;
  if (goesOn && firstFrame > 0 && duration > firstFrame) {
    // A hair under whole frames counts as whole: sums of frame times round.
    const float frames = std::ceil(duration / firstFrame - 1e-3f);
    shownFrom = firstFrame;
    shownSpan = (frames - 1) * firstFrame;
  }
  auto elapsed = std::make_shared<float>(0.0f);
  RaiseAboveOtherBricks();
  StartTask([this, &time, start, position, duration, shownFrom, shownSpan, elapsed, onDone = std::move(onDone)] {
    *elapsed += time.DeltaTime();
    if (*elapsed < duration) {
      const float shown = engine::mathf::Clamp01((*elapsed - shownFrom) / shownSpan);
      rectTransform().anchoredPosition = engine::Vec2::Lerp(start, position, shown);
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
  int index = 0, own = -1, top = -1;
  for (engine::GameObject* sibling : parent->Children()) {
    if (sibling == &gameObject()) own = index;
    else if (sibling->GetComponent<NumberedBrick>()) top = index;
    ++index;
  }
  if (top > own) gameObject().SetSiblingIndex(top);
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
