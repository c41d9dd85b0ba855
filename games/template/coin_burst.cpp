#include "games/template/coin_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/sprites.h"
#include "engine/animation/easing.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "hud/coins_counter.h"
#include "progress/reduced_motion.h"

namespace numbricks {

namespace {

// Each piece of the flight sets off this share of the flight after the one
// before it (over all pieces), so they arrive as a trail.
constexpr float kTrail = 0.3f;
// The flight ends with this share of the lifetime gone.
constexpr float kFlightEnd = 0.8f;

}  // namespace

void CoinBurst::OnCreate() {
  engine::Scene& scene = gameObject().GetScene();
  calm_ = ReducedMotion::IsOn(runtime());
  // The canvas, in the burst's own units (the game it flies from may be
  // shown scaled); a landscape screen's canvas is wider than the portrait one.
  const engine::Vec2 canvas = runtime().ReferenceResolution();
  const engine::Vec2 a = engine::layout::WorldToLocal(gameObject(), {0, 0});
  const engine::Vec2 b = engine::layout::WorldToLocal(gameObject(), canvas);
  const float inset = pieceSize / 2;
  screenMin_ = {std::min(a.x, b.x) + inset, std::min(a.y, b.y) + inset};
  screenMax_ = {std::max(a.x, b.x) - inset, std::max(a.y, b.y) - inset};
  if (engine::GameObject* counter = scene.FindActive(targetName)) {
    target_ = engine::layout::WorldToLocal(gameObject(), engine::layout::WorldPosition(*counter));
    // The balance already holds the coin; its counter shows it as it lands.
    engine::GameObject* beside = counter->Parent();
    if (auto* coins = beside ? beside->GetComponentInChildren<CoinsCounter>() : nullptr)
      coins->ExpectCoinIn(FirstLanding());
  }
  const auto sprite = art::CircleSprite(static_cast<int>(pieceSize));
  const int count = calm_ ? 1 : pieces;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& piece = scene.CreateObject("Coin", &gameObject());
    piece.rect.sizeDelta = {pieceSize, pieceSize};
    auto& image = piece.AddComponent<engine::ui::Image>();
    image.sprite = sprite;
    image.color = color;
    // Decoration only: it must never take a click meant for the board.
    image.raycastTarget = false;
    if (calm_) {
      pieces_.push_back({&piece, {}});
      continue;
    }
    // Evenly spread, alternately fast and slow, tilted upward like a fountain.
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(pieces);
    const float pace = speed * (i % 2 == 0 ? 1.0f : 0.65f);
    pieces_.push_back({&piece, AimedInward({std::cos(angle) * pace, std::sin(angle) * pace + speed * 0.5f})});
  }
}

engine::Vec2 CoinBurst::AimedInward(engine::Vec2 velocity) const {
  // The burst runs until the pieces turn to the counter, or to the end.
  const float time = target_ ? burstFor : lifetime;
  const float x = velocity.x * time;
  if (x < screenMin_.x || x > screenMax_.x) velocity.x = -velocity.x;
  return velocity;
}

engine::Vec2 CoinBurst::BurstPosition(const Piece& piece, float age) const {
  return piece.velocity * age + engine::Vec2{0, 0.5f * gravity * age * age};
}

float CoinBurst::FlightOf(std::size_t i, float flight) const {
  const float lag = kTrail * static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(pieces_.size(), 1));
  return engine::mathf::Clamp01(flight * (1 + kTrail) - lag);
}

engine::Vec2 CoinBurst::OnScreen(engine::Vec2 position) const {
  return {std::clamp(position.x, screenMin_.x, std::max(screenMin_.x, screenMax_.x)),
          std::clamp(position.y, screenMin_.y, std::max(screenMin_.y, screenMax_.y))};
}

float CoinBurst::FirstLanding() const {
  if (calm_) return calmFor;
  return burstFor + (lifetime * kFlightEnd - burstFor) / (1 + kTrail);
}

void CoinBurst::CalmFrame() {
  const float u = engine::mathf::Clamp01(age_ / calmFor);
  for (const Piece& piece : pieces_) {
    engine::GameObject* object = piece.object.Get();
    if (!object) continue;
    if (target_) {
      object->rect.anchoredPosition = engine::Vec2::Lerp({}, *target_, engine::easing::InOutSine(u));
      object->rect.localScale = engine::Vec2{1, 1} * (1 - 0.3f * u);
    } else if (auto* image = object->GetComponent<engine::ui::Image>()) {
      image->color = color.WithAlpha(1 - u);
    }
    if (u >= 1) object->SetActive(false);
  }
}

void CoinBurst::Frame() {
  age_ += runtime().GetTime().DeltaTime();
  if (calm_) {
    CalmFrame();
    return;
  }
  const float fade = engine::mathf::Clamp01(1 - age_ / lifetime);
  // Toward the counter: from where the burst left each piece, faster and
  // faster, arriving just before the effect's end.
  const float flight = engine::mathf::Clamp01((age_ - burstFor) / (lifetime * kFlightEnd - burstFor));
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& piece = pieces_[i];
    engine::GameObject* object = piece.object.Get();
    if (!object) continue;
    if (!target_ || age_ < burstFor) {
      object->rect.anchoredPosition = OnScreen(BurstPosition(piece, age_));
      object->rect.localScale = engine::Vec2{1, 1} * (0.6f + 0.4f * fade);
      if (auto* image = object->GetComponent<engine::ui::Image>()) image->color = color.WithAlpha(target_ ? 1 : fade);
      if (fade <= 0) object->SetActive(false);
      continue;
    }
    const float own = FlightOf(i, flight);
    const float u = own * own;
    object->rect.anchoredPosition = engine::Vec2::Lerp(OnScreen(BurstPosition(piece, burstFor)), *target_, u);
    object->rect.localScale = engine::Vec2{1, 1} * (1 - 0.5f * u);
    if (own >= 1) object->SetActive(false);
  }
}

}  // namespace numbricks
