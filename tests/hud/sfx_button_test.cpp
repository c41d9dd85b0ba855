/*
 * Checks how the sound button reads its stored setting, applies it to the icon and the audio
 * system, and writes it back when toggled. The setting takes effect on the button's first step, so
 * tests prepare the preferences before stepping. After that, ChangeState acts at once and the
 * results are read without another frame.
 */
#include "hud/sfx_button.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace numbricks {
namespace {

class SfxButtonTest : public ::testing::Test {
 protected:
  SfxButtonTest() { runtime.GetLog().SetEcho(false); }

  SfxButton& MakeButton() {
    auto& object = runtime.ActiveScene().CreateObject("Sound");
    auto& image = object.AddComponent<engine::ui::Image>();
    // Icon and both states must be wired before the first step, when the button applies one of
    // them. Each state pairs a snapshot name and bus volume with a sprite.
    auto& button = object.AddComponent<SfxButton>();
    button.icon = &image;
    button.sfxOn = {{"On", 1}, onSprite};
    button.sfxOff = {{"Off", 0}, offSprite};
    return button;
  }
  engine::ui::Image& Icon(SfxButton& button) { return *button.icon; }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  // Two separate empty sprites are enough, since the tests compare pointers and not pictures.
  engine::ui::SpriteRef onSprite = std::make_shared<engine::ui::Sprite>();
  engine::ui::SpriteRef offSprite = std::make_shared<engine::ui::Sprite>();
};

TEST_F(SfxButtonTest, StoredValuesReadAsOnOnlyWhenExactlyOne) {
  struct Case {
    const char* what;
    std::optional<engine::PreferenceValue> stored;
    bool on;
  };
  const Case cases[] = {
      {"absent", std::nullopt, true},
      {"1", engine::PreferenceValue{std::int64_t{1}}, true},
      {"0", engine::PreferenceValue{std::int64_t{0}}, false},
      {"2", engine::PreferenceValue{std::int64_t{2}}, false},
      {"-1", engine::PreferenceValue{std::int64_t{-1}}, false},
      {"a string", engine::PreferenceValue{std::string("1")}, true},  // not an integer: the default
  };
  for (const auto& c : cases) {
    // Preferences carry over between cases, so the absent case has to delete the key.
    if (c.stored) prefs.Set(SfxButton::kKey, *c.stored);
    else prefs.Delete(SfxButton::kKey);
    EXPECT_EQ(SfxButton::IsOn(runtime), c.on) << c.what;
  }
}

TEST_F(SfxButtonTest, FirstRunStartsWithSoundOn) {
  auto& button = MakeButton();
  EXPECT_EQ(Icon(button).sprite, nullptr) << "the setting applies only from the button's start";
  driver.Step();
  EXPECT_EQ(Icon(button).sprite, onSprite);
  EXPECT_EQ(engine::AudioSystem::Current(runtime).CurrentSnapshot(), "On");
  EXPECT_FLOAT_EQ(engine::AudioSystem::Current(runtime).BusVolume(), 1);
  EXPECT_FALSE(prefs.HasKey(SfxButton::kKey)) << "reading writes nothing";
}

TEST_F(SfxButtonTest, ChangeStateTwiceReturnsToTheStartAndStoresItAgain) {
  auto& button = MakeButton();
  driver.Step();
  button.ChangeState();
  // The fallback -7 is neither state, so a key that was never written fails the check.
  EXPECT_EQ(prefs.GetInt(SfxButton::kKey, -7), 0);
  EXPECT_EQ(Icon(button).sprite, offSprite);
  EXPECT_EQ(engine::AudioSystem::Current(runtime).CurrentSnapshot(), "Off");
  EXPECT_FLOAT_EQ(engine::AudioSystem::Current(runtime).BusVolume(), 0) << "switched at once, not faded";
  button.ChangeState();
  EXPECT_EQ(prefs.GetInt(SfxButton::kKey, -7), 1);
  EXPECT_EQ(Icon(button).sprite, onSprite);
  EXPECT_FLOAT_EQ(engine::AudioSystem::Current(runtime).BusVolume(), 1);
}

TEST_F(SfxButtonTest, AStoredOddValueStartsMutedAndTheFirstChangeTurnsSoundOn) {
  // 5 is an integer other than 1 and so reads as off; the first change therefore goes to on and
  // replaces it with a plain 1.
  prefs.SetInt(SfxButton::kKey, 5);
  auto& button = MakeButton();
  driver.Step();
  EXPECT_EQ(Icon(button).sprite, offSprite);
  button.ChangeState();
  EXPECT_EQ(prefs.GetInt(SfxButton::kKey, -7), 1);
}

}  // namespace
}  // namespace numbricks
