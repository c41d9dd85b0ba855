#pragma once
// Gives the image or text on its object one colour of the current theme and
// follows every theme change.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "themes/theme_preset.h"

namespace numbricks {

class SetThemeColor : public engine::Component {
 public:
  enum class ColorType { Text = 0, Background = 1, Field = 2, Label = 3, Sprite = 4, Empty = 5 };

  // Set in the scene.
  ColorType colorType = ColorType::Text;
  // Entry of the colour table for Label and Sprite (see color_table.h).
  int index = 0;
  // false keeps the graphic's own alpha.
  bool setAlpha = true;

  void UpdateColor(const ThemePreset& theme);

  // The colour a kind takes from a theme; none for a kind outside the six.
  static std::optional<engine::Rgba> Pick(const ThemePreset& theme, ColorType type, int index);

  std::string TypeName() const override { return "SetThemeColor"; }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void ApplyCurrentTheme();

  bool following_ = false;  // from Start on, the theme's changes reach it
};

}  // namespace numbricks
