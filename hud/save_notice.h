#pragma once
// Tells the player, without stopping the game, that progress is not being
// saved and why ("Progress is not being saved" / "The disk is full"), for as
// long as saves are refused: the notice goes as soon as a save lands again.
// After the store was rebuilt from a damaged file it says once, for a few
// seconds, that some progress may have been lost.
//
// It follows the progress record's save status and takes no taps, so the
// game goes on under it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/core/write_outcome.h"

namespace numbricks {

class SaveNotice : public engine::Component {
 public:
  // Set in the scene: the part shown while there is something to say, its
  // first line and its second.
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> reason;
  // How long the notice of a repaired save file stays, in game seconds.
  float recoveredSeconds = 8;

  static constexpr const char* kNotSavedTitle = "Progress is not being saved";
  static constexpr const char* kRecoveredTitle = "Some progress may have been lost";
  static constexpr const char* kRecoveredReason = "The save file was damaged and has been repaired";

  // Both lines as one: "Progress is not being saved: the disk is full";
  // empty while there is nothing to say.
  std::string Text() const;

  std::string TypeName() const override { return "SaveNotice"; }

 protected:
  void Start() override;

 private:
  void Refresh();
  bool tellingRecovery_ = false;
};

}  // namespace numbricks
