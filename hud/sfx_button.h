#pragma once
// The sound switch: a setting kept in the preferences store under "Sfx" (1 on,
// anything else off, absent on) that mutes or restores the effects bus and
// shows the matching icon. It is saved like the player's progress, so a
// switch the store refuses still holds and is saved with the next save.

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace numbricks {

class SfxButton : public engine::Component {
 public:
  static constexpr const char* kKey = "Sfx";

  // The look and the mix of one setting.
  struct State {
    engine::AudioMixerSnapshot snapshot;
    engine::ui::SpriteRef sprite;
  };

  // Set in the scene.
  engine::Ref<engine::ui::Image> icon;
  State sfxOn{{"SfxOn", 1}, nullptr};
  State sfxOff{{"SfxOff", 0}, nullptr};

  // The stored setting, shared by every sound button of the runtime.
  static bool IsOn(engine::Runtime& runtime);
  static void SetIsOn(engine::Runtime& runtime, bool on);

  // Flips the setting; the scene binds it to the button's click.
  void ChangeState();

  std::string TypeName() const override { return "SfxButton"; }

 protected:
  // The setting applies from here on, not before a sound button starts.
  void Start() override { UpdateState(); }

 private:
  void UpdateState();
};

}  // namespace numbricks
