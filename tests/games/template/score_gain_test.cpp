/*
 * Builds the score gain prefab in a headless scene under a plain theme, writes the points on the
 * root's own text and lets one short step pass. It then reads the texts of the root's direct
 * children, taking the last as the face and the ones before it as the outline copies. The points
 * have to be written before the step, because the children are expected to repeat the root's text
 * only once a frame has run.
 */
#include "games/template/score_gain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/ui/graphic.h"
#include "themes/theme_controller.h"
#include "themes/theme_preset.h"

namespace numbricks::content {
namespace {

class ScoreGainTest : public ::testing::Test {
 protected:
  ScoreGainTest() {
    runtime.GetLog().SetEcho(false);
    auto theme = std::make_shared<ThemePreset>();
    theme->name = "Plain";
    // The text and field colours differ in red, 0x11 against 0xDD, so comparing that one channel
    // is enough to tell the face from an outline copy.
    theme->text = engine::Rgba::Hex(0x112233);
    theme->fieldColor = engine::Rgba::Hex(0xDDCCBB);
    theme->labelColors = theme->spriteColors = {engine::Rgba::Hex(0xFFFFFF)};
    ThemeController::Instance(runtime).SetCurrentTheme(theme);
  }

  // Declared in this order because the runtime is built on the preferences and the driver on the
  // runtime.
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
};

// Over a brick of any colour the points read: the figures in the text colour
// drawn last, over copies in the board's colour set round them.
TEST_F(ScoreGainTest, ThePointsAreDrawnOverAnOutlineInTheBoardsColourThatSaysTheSame) {
  engine::GameObject& gain = runtime.ActiveScene().Instantiate(*ScoreGainPrefab(), nullptr);
  gain.GetComponent<engine::ui::Text>()->text = "+128";
  driver.Step(0.05f);

  std::vector<engine::ui::Text*> layers;
  for (engine::GameObject* child : gain.Children())
    if (auto* text = child->GetComponent<engine::ui::Text>()) layers.push_back(text);
  // One face and at least four copies, one for each side. It has to be an assertion that stops the
  // test, since back() on an empty list is undefined.
  ASSERT_GE(layers.size(), 5u);
  const engine::ui::Text* face = layers.back();
  EXPECT_EQ(face->color.r, ThemeController::Instance(runtime).CurrentTheme()->text.r);
  std::vector<engine::Vec2> offsets;
  for (const engine::ui::Text* layer : layers) {
    EXPECT_EQ(layer->text, "+128");
    if (layer == face) continue;
    EXPECT_EQ(layer->color.r, ThemeController::Instance(runtime).CurrentTheme()->fieldColor.r) << "outlined in the board's colour";
    offsets.push_back(layer->gameObject().rect.anchoredPosition);
  }
  // Each extreme starts at zero and moves only if a copy lies on that side: copies at x = 2 and x
  // = 3 alone would leave left at 0 and fail the check.
  float left = 0, right = 0, below = 0, above = 0;
  for (engine::Vec2 o : offsets) {
    left = std::min(left, o.x), right = std::max(right, o.x);
    below = std::min(below, o.y), above = std::max(above, o.y);
  }
  EXPECT_TRUE(left < 0 && right > 0 && below < 0 && above > 0) << "the outline goes all round";
  EXPECT_EQ(face->gameObject().rect.anchoredPosition, (engine::Vec2{0, 0}));

  // The layers collected earlier are read again, so the same objects must take the new text.
  gain.GetComponent<engine::ui::Text>()->text = "+256";
  driver.Step(0.05f);
  for (const engine::ui::Text* layer : layers) EXPECT_EQ(layer->text, "+256") << "a later text reaches every layer";
}

}  // namespace
}  // namespace numbricks::content
