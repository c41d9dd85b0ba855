/*
 * Builds interface pieces in layers: Node or Fill creates a child object, a graphic is added to
 * it, then Theme attaches the colour. That order matters when an alpha is given, because Theme
 * writes it to the graphic it finds. RoundButton and RoundToggle differ only in the control put on
 * a shared face, while WideButton assembles its face, icon and caption from the same helpers. The
 * builders return references, so a caller can go on adjusting a piece.
 */
#include "games/template/widgets.h"

#include <cmath>

#include "art/sprites.h"
#include "engine/core/scene.h"

namespace numbricks {

namespace {

constexpr const engine::ui::ScreenStyle& kStyle = engine::ui::kScreenStyle;

// A rounded sprite that slices into any size with whole corners.
engine::ui::SpriteRef SlicedSprite(int radius) { return art::RoundedRectSprite(radius * kStyle.radii.spriteWidth, radius); }

}  // namespace

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, const Placement& at) {
  auto& object = parent.GetScene().CreateObject(name, &parent);
  object.rect.SetAnchors(at.anchor);
  object.rect.anchoredPosition = at.centre;
  object.rect.sizeDelta = at.size;
  return object;
}

engine::GameObject& Fill(engine::GameObject& parent, const std::string& name) {
  auto& object = parent.GetScene().CreateObject(name, &parent);
  object.rect.Stretch();
  return object;
}

SetThemeColor& Theme(engine::GameObject& object, ColorType type, int index, float alpha) {
  auto& setter = object.AddComponent<SetThemeColor>();
  setter.colorType = type;
  setter.index = index;
  // Zero counts as a given alpha; only a negative one leaves it to the theme. The graphic must
  // already be on the object, since the alpha is written once, here, and setAlpha is turned off
  // either way.
  if (alpha >= 0) {
    setter.setAlpha = false;
    if (auto* graphic = object.GetComponent<engine::ui::Graphic>()) graphic->color.a = alpha;
  }
  return setter;
}

// Unlike Icon and Caption, this dresses an object that already exists, so its place and size stay
// the caller's business.
engine::ui::Image& Card(engine::GameObject& object, ColorType type, float alpha, int radius) {
  auto& image = object.AddComponent<engine::ui::Image>();
  image.sprite = SlicedSprite(radius);
  image.type = engine::ui::Image::Type::Sliced;
  image.raycastTarget = false;
  Theme(object, type, 0, alpha);
  return image;
}

engine::ui::Image& Icon(engine::GameObject& parent, const std::string& name, const Placement& at,
                        engine::ui::SpriteRef sprite, ColorType type, int index) {
  auto& object = Node(parent, name, at);
  auto& image = object.AddComponent<engine::ui::Image>();
  image.sprite = std::move(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  Theme(object, type, index);
  return image;
}

engine::ui::Text& Caption(engine::GameObject& parent, const std::string& name, const Placement& at,
                          const std::string& text, float fontSize, bool bold, ColorType type, float alpha) {
  auto& object = Node(parent, name, at);
  auto& label = object.AddComponent<engine::ui::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.bold = bold;
  Theme(object, type, 0, alpha);
  return label;
}

namespace {

// The face of a round control: a disc that takes the taps, and its icon.
engine::GameObject& RoundFace(engine::GameObject& parent, const std::string& name, const Placement& at,
                              engine::ui::SpriteRef icon) {
  auto& object = Node(parent, name, at);
  auto& face = object.AddComponent<engine::ui::Image>();
  // The disc is sized from the width alone, rounded to a whole number: a width of 95.5 asks for a
  // 96 sprite. The icon's side follows the width too.
  face.sprite = art::CircleSprite(static_cast<int>(std::lround(at.size.x)));
  Theme(object, ColorType::Field);
  const float side = at.size.x * kStyle.controls.iconShare;
  // Without an icon the face carries whatever the caller puts on it.
  if (icon) Icon(object, "Icon", {{0, 0}, {side, side}}, std::move(icon));
  return object;
}

}  // namespace

engine::ui::Button& RoundButton(engine::GameObject& parent, const std::string& name, const Placement& at,
                                engine::ui::SpriteRef icon) {
  return RoundFace(parent, name, at, std::move(icon)).AddComponent<engine::ui::Button>();
}

engine::ui::Toggle& RoundToggle(engine::GameObject& parent, const std::string& name, const Placement& at,
                                engine::ui::SpriteRef icon) {
  return RoundFace(parent, name, at, std::move(icon)).AddComponent<engine::ui::Toggle>();
}

engine::ui::Button& WideButton(engine::GameObject& parent, const std::string& name, const Placement& at,
                               const std::string& text, ColorType face, int faceIndex,
                               engine::ui::SpriteRef icon) {
  auto& object = Node(parent, name, at);
  auto& image = object.AddComponent<engine::ui::Image>();
  image.sprite = SlicedSprite(kStyle.radii.button);
  image.type = engine::ui::Image::Type::Sliced;
  Theme(object, face, faceIndex);
  // Text on a brick colour reads in that colour's label colour.
  const ColorType ink = face == ColorType::Sprite ? ColorType::Label : ColorType::Text;
  // The icon keeps to the left edge and the caption takes the rest, so a long
  // caption shrinks to its box instead of running under the icon.
  const float pad = at.size.y * kStyle.paddings.controlShare;
  const float iconSide = at.size.y * kStyle.controls.wideIconShare;
  // Offsets run from the button's centre. With a width of 300, a pad of 20 and an icon side of 40,
  // the icon spans -130 to -90 and the caption starts half a pad later, at -80; it ends at 130, so
  // its box is 210 wide, centred on 25. Without an icon it starts at -130. The icon is tested here
  // before it is moved away below.
  const float left = -at.size.x / 2 + pad + (icon ? iconSide + pad * 0.5f : 0);
  const float right = at.size.x / 2 - pad;
  if (icon)
    Icon(object, "Icon", {{-at.size.x / 2 + pad + iconSide / 2, 0}, {iconSide, iconSide}}, std::move(icon), ink,
         faceIndex);
  auto& label = Caption(object, "Label", {{(left + right) / 2, 0}, {right - left, at.size.y}}, text,
                        at.size.y * kStyle.fonts.labelShare, true, ink);
  // Caption themes its text with index 0, so a label colour needs its index set afterwards to
  // match the face. The lookup relies on Caption having attached the SetThemeColor.
  if (ink == ColorType::Label) label.gameObject().GetComponent<SetThemeColor>()->index = faceIndex;
  return object.AddComponent<engine::ui::Button>();
}

engine::ui::Image& Backdrop(engine::GameObject& parent, float alpha) {
  auto& shade = Fill(parent, "Backdrop");
  auto& image = shade.AddComponent<engine::ui::Image>();
  // The image keeps its default raycast setting, which Card and Icon switch off.
  Theme(shade, ColorType::Background, 0, alpha);
  return image;
}

}  // namespace numbricks
