#pragma once
// The points a merge scored, shown where it happened: a "+N" that starts just
// above the brick, clear of its number, rises a little and fades. It is drawn
// in the theme's text colour inside an outline of the board's colour, so it
// reads wherever it passes, over bricks of any colour too. The game writes the
// text of the root's own Text (the outline's middle layer); this copies it to
// the other layers and moves it.
//
// It never reaches the number of a brick standing above it: on a full board
// (the tap-merge game's, always) it rises only as far as the room below that
// number, which bricks falling into place may take away as it rises, and
// where even its start would reach the number (the lines game's small cells)
// it is drawn smaller, its lower edge where it was.

#include <optional>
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

  // The lowest bottom of a number shown by a brick above the start, across
  // the points' middle, in canvas units; none while nothing stands there.
  std::optional<float> Ceiling() const;

  engine::Vec2 start_;
  float figuresTop_ = 0;  // the top of the figures at the start, in canvas units
  float canvasPerUnit_ = 1;  // canvas units per unit of the parent's space
  float age_ = 0;
  std::string shown_;
};

// The effect's template, registered under the name games load it by.
engine::PrefabRef ScoreGainPrefab();

}  // namespace numbricks
