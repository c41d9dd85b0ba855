/*
 * Makes the discs as children on creation, then moves, shrinks and fades them by one shared age.
 * Positions are computed from the starting velocity and the age, not summed up step by step, so
 * the path does not depend on the frame rate.
 */
#include "content/coin_burst.h"

#include <cmath>
#include <numbers>

#include "content/sprites.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"

namespace numbricks::content {

void CoinBurst::OnCreate() {
  engine::Scene& scene = gameObject().GetScene();
  const auto sprite = CircleSprite(static_cast<int>(pieceSize));
  for (int i = 0; i < pieces; ++i) {
    engine::GameObject& piece = scene.CreateObject("Coin", &gameObject());
    piece.rect.sizeDelta = {pieceSize, pieceSize};
    auto& image = piece.AddComponent<engine::ui::Image>();
    image.sprite = sprite;
    image.color = color;
    // Decoration only: it must never take a click meant for the board.
    image.raycastTarget = false;
    // Evenly spread, alternately fast and slow, tilted upward like a fountain.
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(pieces);
    // With the defaults the pieces lie 45 degrees apart: piece 0 starts with velocity (420, 210),
    // piece 1 has pace 273, and piece 2 goes straight up at 630.
    const float pace = speed * (i % 2 == 0 ? 1.0f : 0.65f);
    pieces_.push_back({&piece, {std::cos(angle) * pace, std::sin(angle) * pace + speed * 0.5f}});
  }
}

void CoinBurst::Frame() {
  age_ += runtime().GetTime().DeltaTime();
  const float fade = engine::mathf::Clamp01(1 - age_ / lifetime);
  for (const Piece& piece : pieces_) {
    engine::GameObject* object = piece.object.Get();
    if (!object) continue;
    // With the defaults, at age 0.6 the fade is 0.5 and the scale 0.8, and gravity has taken 162
    // units off the height.
    object->rect.anchoredPosition = piece.velocity * age_ + engine::Vec2{0, 0.5f * gravity * age_ * age_};
    object->rect.localScale = engine::Vec2{1, 1} * (0.6f + 0.4f * fade);
    if (auto* image = object->GetComponent<engine::ui::Image>()) image->color = color.WithAlpha(fade);
    if (fade <= 0) object->SetActive(false);
  }
}

}  // namespace numbricks::content
