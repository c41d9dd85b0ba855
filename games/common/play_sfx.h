#pragma once
// A sound player for the game modes: one clip at a volume, played with a pitch
// drawn afresh each time so repeated effects do not sound mechanical.

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace numbricks {

class PlaySfx : public engine::Component {
 public:
  // What is played and how loud; pitch holds the value of the last play.
  struct Source {
    std::shared_ptr<const engine::AudioClip> clip;  // none: plays nothing
    float volume = 1;
    float pitch = 1;
  };

  Source source;
  float minPitch = 1;
  float maxPitch = 1;
  bool playOnAwake = true;

  // Draws the pitch in [minPitch, maxPitch] and plays the clip from its start.
  void Play();

  std::string TypeName() const override { return "PlaySfx"; }

 protected:
  void OnEnable() override;
};

}  // namespace numbricks
