#pragma once
// Tells the player, without stopping the game, that progress is not being
// saved and why ("Progress is not being saved" / "The disk is full"), for as
// long as saves are refused: the notice goes as soon as a save lands again.
// After the store was rebuilt from a damaged file it says once, for a few
// seconds, that some progress may have been lost, and on a third line what
// could not be kept, in the player's words (see lost_progress.h); when the
// repair kept everything, that the progress is safe.
//
// It follows the progress record's save status and takes no taps, so the
// game goes on under it.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/core/write_outcome.h"
#include "hud/lost_progress.h"

namespace numbricks {

class SaveNotice : public engine::Component {
 public:
  // Set in the scene: the part shown while there is something to say, its
  // first line and its second.
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> reason;
  // Set in the scene: the line of what a repaired save file could not keep,
  // and the parts of the progress it may name.
  engine::Ref<engine::ui::Text> detail;
  std::vector<SavedPart> savedParts;
  // How long the notice of a repaired save file stays, in game seconds.
  float recoveredSeconds = 8;

  static constexpr const char* kNotSavedTitle = "Progress is not being saved";
  static constexpr const char* kRecoveredTitle = "Some progress may have been lost";
  // After a repair that kept every part of the progress: the player should
  // not be told of a loss the third line then denies.
  static constexpr const char* kKeptTitle = "Your progress is safe";
  static constexpr const char* kRecoveredReason = "The save file was damaged and has been repaired";

  // The lines as one: "Progress is not being saved: the disk is full";
  // after a repair, what was lost follows: "...: The save file was damaged
  // and has been repaired. Lost: the Lines board and best". Empty while
  // there is nothing to say.
  std::string Text() const;

  std::string TypeName() const override { return "SaveNotice"; }

 protected:
  void Start() override;

 private:
  void Refresh();
  // Moves the lines for two or three of them.
  void Arrange(bool detailed);
  const char* RecoveredTitle() const;
  bool tellingRecovery_ = false;
  std::string lost_;  // what the repair could not keep, while it is told
};

}  // namespace numbricks
