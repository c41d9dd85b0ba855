#pragma once
// Building blocks of the main screen: cards, captions and round buttons,
// every one coloured by the current theme. Positions are canvas units of the
// parent's rectangle: the centre of the new object, measured from the
// parent's anchor point (bottom left unless said otherwise).

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_style.h"
#include "engine/ui/sprite.h"
#include "themes/set_theme_color.h"

namespace numbricks {

using ColorType = SetThemeColor::ColorType;

// Where a child sits in its parent.
struct Placement {
  engine::Vec2 centre;
  engine::Vec2 size;
  engine::Vec2 anchor{0.5f, 0.5f};  // point of the parent the centre is measured from
};

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, const Placement& at);
// A full-size child.
engine::GameObject& Fill(engine::GameObject& parent, const std::string& name);

// Tints the graphic on object with a theme colour; alpha < 0 takes the
// theme's alpha, otherwise the graphic keeps that alpha.
SetThemeColor& Theme(engine::GameObject& object, ColorType type, int index = 0, float alpha = -1);

// A rounded card or pill that does not take taps.
engine::ui::Image& Card(engine::GameObject& object, ColorType type, float alpha = -1,
                        int radius = engine::ui::kScreenStyle.radii.card);
engine::ui::Image& Icon(engine::GameObject& parent, const std::string& name, const Placement& at,
                        engine::ui::SpriteRef sprite, ColorType type = ColorType::Text, int index = 0);
engine::ui::Text& Caption(engine::GameObject& parent, const std::string& name, const Placement& at,
                          const std::string& text, float fontSize, bool bold = false,
                          ColorType type = ColorType::Text, float alpha = -1);

// A round control with an icon: a button, or a toggle when it opens a panel.
engine::ui::Button& RoundButton(engine::GameObject& parent, const std::string& name, const Placement& at,
                                engine::ui::SpriteRef icon);
engine::ui::Toggle& RoundToggle(engine::GameObject& parent, const std::string& name, const Placement& at,
                                engine::ui::SpriteRef icon);
// A wide button with a caption (and an optional icon before it).
engine::ui::Button& WideButton(engine::GameObject& parent, const std::string& name, const Placement& at,
                               const std::string& text, ColorType face = ColorType::Sprite, int faceIndex = 3,
                               engine::ui::SpriteRef icon = nullptr);

// A full-screen shade that takes every tap, so nothing under an open view
// reacts to a stray click.
engine::ui::Image& Backdrop(engine::GameObject& parent, float alpha);

}  // namespace numbricks
