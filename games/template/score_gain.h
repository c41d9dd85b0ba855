#pragma once
// The points a merge scored, shown where it happened: a "+N" that starts just
// above the brick, clear of its number, rises a little and fades. It is drawn
// in the theme's text colour inside an outline of the board's colour, so it
// reads wherever it passes, over bricks of any colour too. The game writes the
// text of the root's own Text (the outline's middle layer); this copies it to
// the other layers and moves it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace numbricks {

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
  // The outline's layers and the face show what the root's text says.
  void CopyText();

  engine::Vec2 start_;
  float age_ = 0;
  std::string shown_;
};

// The effect's template, registered under the name games load it by.
engine::PrefabRef ScoreGainPrefab();

}  // namespace numbricks
