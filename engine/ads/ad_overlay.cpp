/*
 * Builds the full-screen overlay of a running ad and keeps it in step with the ad service. The
 * builder takes its measures from the shared screen style and its colours and pictures from the
 * service, then gives the parts that change to an AdOverlayView on the root. Each frame that view
 * advances the service and copies its state into those parts. Input runs the other way: the
 * buttons and Escape only call the service, and the outcome shows at a later refresh. The handlers
 * hold the service by reference, so it must outlive the overlay.
 */
#include "engine/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/modal_input.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_style.h"

namespace engine {

namespace {

// The card's metrics; the tag shares the close control's band at the top.
constexpr const ui::ScreenStyle::AdCard& kCard = ui::kScreenStyle.adCard;
constexpr float kInner = kCard.Inner();
constexpr float kTagTop = kCard.closeInset;

// A child centred at x, its top edge top below the top edge of its parent,
// which is the card unless parentHeight says otherwise.
GameObject& Place(GameObject& parent, const char* name, float top, Vec2 size, float x = 0,
                  float parentHeight = kCard.height) {
  GameObject& child = parent.GetScene().CreateObject(name, &parent);
  // Turns a distance from the top edge into an offset from the parent's centre: in a parent 1000
  // high, a top of 40 and a height of 100 give 500 - 40 - 50 = 410.
  child.rect.anchoredPosition = {x, parentHeight / 2 - top - size.y / 2};
  child.rect.sizeDelta = size;
  return child;
}

// Decoration: it never takes a hit, so taps fall to the card or the close control.
ui::Image& Paint(GameObject& object, Rgba color, ui::SpriteRef sprite, bool sliced = true) {
  auto& image = object.AddComponent<ui::Image>();
  image.color = color;
  image.sprite = std::move(sprite);
  // Slicing needs a sprite; without one the image is a plain rectangle, as the leave prompt uses
  // it.
  image.type = sliced && image.sprite ? ui::Image::Type::Sliced : ui::Image::Type::Simple;
  // Callers whose image must stop or take a tap, such as the card and the buttons, turn this back
  // on.
  image.raycastTarget = false;
  return image;
}

ui::Text& Write(GameObject& object, std::string text, float fontSize, Rgba color, bool bold = false) {
  auto& label = object.AddComponent<ui::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  return label;
}

// A child that follows its parent's size. With stretched anchors sizeDelta is added to that size,
// so a negative value insets the child: -40 leaves 20 free on each side.
GameObject& Stretched(GameObject& parent, const char* name) {
  GameObject& child = parent.GetScene().CreateObject(name, &parent);
  child.rect.Stretch();
  return child;
}

// The house ad's picture: a row of bricks across the card.
void BuildPicture(GameObject& houseAd, const AdOverlayStyle& style) {
  const auto count = static_cast<float>(style.picture.size());
  // An empty picture adds no row, and the division by count below needs at least one brick.
  if (count == 0) return;
  GameObject& picture = Place(houseAd, "Picture", kCard.pictureTop, {kInner, kCard.brick});
  // The step shrinks when the row would not fit, and the gap stays. With 800 of room, bricks of
  // 100 and a gap of 20, five bricks keep a step of 120, while ten get 80 and faces 60 wide.
  const float step = std::min(kCard.brick + kCard.brickGap, kInner / count);
  // The centre of the first brick, so that the row is balanced around 0: five bricks at a step of
  // 120 run from -240 to 240.
  float x = -step * (count - 1) / 2;
  for (const auto& brick : style.picture) {
    GameObject& face = Place(picture, "Brick", 0, {step - kCard.brickGap, kCard.brick}, x);
    // Place worked out y from the card's height, but the parent here is the strip, which is just
    // one brick high.
    face.rect.anchoredPosition.y = 0;
    // A fully transparent face is left out, so only the mark is drawn.
    if (brick.face.a > 0) Paint(face, brick.face, style.brick);
    GameObject& mark = Stretched(face, brick.icon ? "Icon" : "Label");
    if (brick.icon) {
      Paint(mark, brick.ink, brick.icon, false).preserveAspect = true;
      // Takes a quarter of a brick off each side, which leaves the icon half a brick high.
      mark.rect.sizeDelta = {-kCard.brick / 2, -kCard.brick / 2};
    } else {
      Write(mark, brick.label, kCard.brick * kCard.markShare, brick.ink, true);
    }
    x += step;
  }
}

ui::Button& BuildClose(GameObject& card, AdService& service, const AdOverlayStyle& style) {
  // The x offset leaves closeInset free at the card's right edge too: for a card 900 wide, an
  // inset of 30 and a size of 100 the centre is at 450 - 30 - 50 = 370.
  GameObject& close = Place(card, "AdClose", kCard.closeInset, {kCard.close, kCard.close},
                            kCard.width / 2 - kCard.closeInset - kCard.close / 2);
  // The face takes the hits of the button.
  Paint(close, style.closeFace, style.disc, false).raycastTarget = true;
  // Lets the view fade the face and its mark together; BuildAdOverlay fetches it from this object.
  close.AddComponent<ui::CanvasGroup>();
  auto& button = close.AddComponent<ui::Button>();
  button.Clicked.Subscribe(close, [&service] { service.Close(); });
  GameObject& mark = Stretched(close, style.closeIcon ? "Icon" : "Label");
  if (style.closeIcon) {
    // The share is what is cut away, not what remains: 0.4 leaves an icon of 0.6 times the
    // control's size.
    mark.rect.sizeDelta = {-kCard.close * kCard.closeIconShare, -kCard.close * kCard.closeIconShare};
    Paint(mark, style.closeInk, style.closeIcon, false).preserveAspect = true;
  } else {
    Write(mark, "X", kCard.close * kCard.markShare, style.closeInk, true);
  }
  return button;
}

ui::Button& BuildAnswer(GameObject& prompt, const char* name, const char* caption, float x, Rgba face, Rgba ink,
                        const AdOverlayStyle& style) {
  // The prompt's height has to be passed, or the answer would be placed as if its parent were as
  // high as the card.
  GameObject& answer = Place(prompt, name, kCard.answerTop, {kCard.AnswerWidth(), kCard.answerHeight}, x, kCard.PromptHeight());
  Paint(answer, face, style.pill).raycastTarget = true;
  Write(Stretched(answer, "Label"), caption, kCard.answerFont, ink, true);
  return answer.AddComponent<ui::Button>();
}

// Hidden until a rewarded ad is closed before its reward: it says the reward
// is lost and offers to keep watching (first, the safe answer) or to leave.
GameObject& BuildLeavePrompt(GameObject& card, AdService& service, const AdOverlayStyle& style) {
  GameObject& prompt = Place(card, "LeavePrompt", kCard.PromptTop(), {kInner, kCard.PromptHeight()});
  // The card's own colour hides what lies beneath, and taking hits keeps a tap beside the answers
  // from going through.
  Paint(prompt, style.card, nullptr).raycastTarget = true;
  GameObject& question = Place(prompt, "Question", 0, {kInner, kCard.questionHeight}, 0, kCard.PromptHeight());
  Write(question, "Close now and the reward is lost.\nKeep watching to earn it.", kCard.questionFont, style.title, true);
  // Puts the answers either side of the middle with the gap between them: widths of 300 and a gap
  // of 20 give centres at -160 and 160.
  const float offset = (kCard.AnswerWidth() + kCard.answerGap) / 2;
  auto& keep = BuildAnswer(prompt, "KeepWatching", "Keep watching", -offset, style.closeFace, style.closeInk, style);
  keep.Clicked.Subscribe(prompt, [&service] { service.KeepWatching(); });
  // The keys start on the safe answer too, so a Return at once keeps the reward.
  prompt.AddComponent<ui::FocusScope>().firstFocus = &keep;
  BuildAnswer(prompt, "LeaveAd", "Close ad", offset, style.track, style.title, style)
      .Clicked.Subscribe(prompt, [&service] { service.LeaveAd(); });
  // Refresh turns it on while the service is asking whether to leave.
  prompt.SetActive(false);
  return prompt;
}

}  // namespace

// The service given here should be the one that AdService::Current finds for the scene's runtime,
// because the buttons call this reference while the view reads that one.
GameObject& BuildAdOverlay(Scene& scene, AdService& service, AdFormat format) {
  const AdOverlayStyle style = service.OverlayStyle();
  const AdSettings& copy = service.Settings();

  scene.BeginBatch();
  GameObject& root = scene.CreateObject("AdOverlay");
  root.rect.Stretch();
  root.AddComponent<ui::Canvas>().sortingOrder = kAdOverlaySortingOrder;
  // Nothing under the ad hears the player while it runs; Escape, the back
  // key, does what the close control does.
  root.AddComponent<ModalInput>().KeyPressed.Subscribe(root, [&service](Key key) {
    if (key == Key::Escape) service.Close();
  });
  // Tab keeps to the ad's own controls.
  root.AddComponent<ui::FocusScope>();

  // The backdrop covers the whole canvas and takes every hit, so nothing of
  // the game below can be touched while the ad runs.
  GameObject& dim = Stretched(root, "Dim");
  dim.AddComponent<ui::Image>().color = style.backdrop;

  GameObject& card = scene.CreateObject("Card", &root);
  card.rect.sizeDelta = {kCard.width, kCard.height};
  Paint(card, style.card, style.panel).raycastTarget = true;

  // Narrower by the close control and moved left by half of it, so the left edge stays in line
  // with the other parts: with 800 of room and a control of 100, the tag spans -400 to 300.
  GameObject& tag = Place(card, "Tag", kTagTop, {kInner - kCard.close, kCard.close}, -kCard.close / 2);
  Write(tag, "Advertisement", kCard.tagFont, style.body, true).align = ui::Text::Align::Left;

  GameObject& houseAd = Stretched(card, "HouseAd");
  BuildPicture(houseAd, style);
  Write(Place(houseAd, "Title", kCard.titleTop, {kInner, kCard.titleHeight}), copy.houseAdTitle, kCard.titleFont, style.title, true);
  Write(Place(houseAd, "Pitch", kCard.pitchTop, {kInner, kCard.pitchHeight}), copy.houseAdPitch, kCard.pitchFont, style.body);

  GameObject& track = Place(card, "Progress", kCard.barTop, {kInner, kCard.barHeight});
  Paint(track, style.track, style.pill);
  GameObject& fill = scene.CreateObject("Fill", &track);
  // Anchored to the track's left edge over its full height, with the pivot on the left, so a
  // change of width moves only the right end.
  fill.rect.anchorMin = {0, 0};
  fill.rect.anchorMax = {0, 1};
  fill.rect.pivot = {0, 0.5f};
  fill.rect.sizeDelta = {kCard.barHeight, 0};
  Paint(fill, style.accent, style.pill);

  GameObject& countdown = Place(card, "Countdown", kCard.countdownTop, {kInner, kCard.countdownHeight});
  auto& countdownText = Write(countdown, AdOverlayView::CountdownText(format, 0), kCard.countdownFont, style.body, true);

  GameObject& prompt = BuildLeavePrompt(card, service, style);
  auto& closeButton = BuildClose(card, service, style);

  auto& view = root.AddComponent<AdOverlayView>();
  view.countdown = &countdownText;
  view.bar = &fill;
  view.barWidth = kInner;
  view.close = &closeButton;
  view.closeGroup = closeButton.gameObject().GetComponent<ui::CanvasGroup>();
  view.leavePrompt = &prompt;
  scene.EndBatch();
  // Replaces the starting values, such as the countdown for 0 seconds, before the caller gets the
  // overlay.
  view.Refresh();
  return root;
}

std::string AdOverlayView::CountdownText(AdFormat format, double remainingSeconds) {
  // Rounding up holds back the finished line until the time has run out: with 0.2 s left it still
  // says 1 s.
  const int seconds = static_cast<int>(std::ceil(remainingSeconds));
  if (format == AdFormat::Rewarded) {
    if (seconds <= 0) return "Reward earned - close the ad";
    return "Reward in " + std::to_string(seconds) + " s";
  }
  if (seconds <= 0) return "Ad over";
  return "Ad ends in " + std::to_string(seconds) + " s";
}

// The bar's width for the time gone by. It starts at height, so the pill's round ends have room,
// and grows to width: for 800 by 20, halfway through, it is 20 + 0.5 * 780 = 410. A duration of
// zero counts as done.
float AdOverlayView::BarFill(double remainingSeconds, double durationSeconds, float width, float height) {
  const double done = durationSeconds > 0 ? 1 - remainingSeconds / durationSeconds : 1;
  // Keeps the bar within its track when the time left is below zero or above the duration.
  const auto share = static_cast<float>(std::clamp(done, 0.0, 1.0));
  return height + share * std::max(0.0f, width - height);
}

void AdOverlayView::Frame() {
  // Time moves on before the parts are updated; the other order would show them one frame late.
  AdService::Current(runtime()).Advance();
  Refresh();
}

void AdOverlayView::Refresh() {
  auto shown = AdService::Current(runtime()).Showing();
  // Once no ad is showing there is nothing to copy, and the parts keep their last state.
  if (!shown) return;
  if (auto* text = countdown.Get()) text->text = CountdownText(shown->format, shown->remainingSeconds);
  if (auto* fill = bar.Get())
    fill->rect.sizeDelta.x = BarFill(shown->remainingSeconds, shown->durationSeconds, barWidth, kCard.barHeight);
  if (auto* button = close.Get()) button->interactable = shown->canClose;
  // The control stays visible but dimmed until the ad may be closed.
  if (auto* group = closeGroup.Get()) group->alpha = shown->canClose ? 1 : kAdCloseWaitingAlpha;
  // Switches the prompt only when its state differs, not on every frame.
  if (auto* prompt = leavePrompt.Get(); prompt && prompt->ActiveSelf() != shown->askingToLeave)
    prompt->SetActive(shown->askingToLeave);
}

}  // namespace engine
