#pragma once
// The points a merge scored, shown where it happened: a "+N" that rises a
// little and fades. The game writes the text; this only moves it.

#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace numbricks::content {

class ScoreGain : public engine::Component {
 public:
  float rise = 90;        // canvas units over the whole life
  float lifetime = 0.8f;  // seconds of scaled time; the copy is destroyed then

  std::string TypeName() const override { return "ScoreGain"; }

 protected:
  // Where it rises from is taken at its start: the game places the copy
  // after making it.
  void Start() override;
  void Frame() override;
  engine::FrameNeed NeedsFrames() const override { return engine::FrameNeed::ScaledTime; }

 private:
  engine::Vec2 start_;
  float age_ = 0;
};

// The effect's template, registered under the name games load it by.
engine::PrefabRef ScoreGainPrefab();

}  // namespace numbricks::content
