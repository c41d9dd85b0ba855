#pragma once
// One tile of the theme panel: sample bricks and board parts in the theme's
// colours, the price still to pay, an ads icon for ads prices and a check mark
// on the current theme. Reports taps to the panel.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "themes/theme_preset.h"

namespace numbricks {

class ThemePreview : public engine::Component {
 public:
  // Set by the tile template.
  engine::Ref<engine::ui::Button> button;
  std::vector<engine::Ref<engine::ui::Image>> bricks;      // image i takes brick colour i
  std::vector<engine::Ref<engine::ui::Image>> background;  // take the board colour
  engine::Ref<engine::ui::Text> price;                     // empty while the theme is available
  engine::Ref<engine::ui::Image> ads;
  std::vector<engine::Ref<engine::GameObject>> checkMarks;

  const ThemeRef& Theme() const { return theme_; }
  // Stores the theme and redraws the tile.
  void SetTheme(ThemeRef theme);

  // Raised with this tile when it is tapped.
  engine::Signal<ThemePreview, ThemePreview&> Click;

  std::string TypeName() const override { return "ThemePreview"; }

 protected:
  void OnCreate() override;
  void OnEnable() override { UpdateTheme(); }
  void Start() override { UpdateTheme(); }

 private:
  void OnClick() { Click.Raise(*this); }
  void OnThemeUpdate() { UpdateTheme(); }
  void UpdateTheme();

  ThemeRef theme_;
};

}  // namespace numbricks
