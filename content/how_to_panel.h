#pragma once
// The one-screen how-to of the game shown: its name, its rules in a few
// words and a small picture. It opens by itself the first time a game is
// shown (remembered in the saves, once per game) and on the help control.
//
// The panel fills in its own texts and picture from the carousel's preset;
// closing it marks the game's how-to as seen, saved with the player's
// progress (a mark the store refuses waits for the next save).

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "hud/panel.h"
#include "shell/game_preset.h"
#include "shell/game_selector.h"

namespace numbricks::content {

class HowToPanel : public Panel {
 public:
  // The key, in the preferences store, that holds 1 once the how-to of a game was seen.
  static std::string SeenKey(const std::string& gameId) { return "HowToSeen." + gameId; }

  // Set in the scene.
  engine::Ref<GameSelector> selector;
  engine::Ref<engine::ui::Text> title;
  std::vector<engine::Ref<engine::ui::Text>> ruleLines;
  // Tiles of the picture: the row before, then the brick it becomes; a tile
  // with no number to show is hidden. A game whose how-to has no row before
  // (its bricks carry no numbers) shows no picture, arrow and after-tile
  // included.
  std::vector<engine::Ref<engine::ui::Text>> beforeTiles;
  engine::Ref<engine::ui::Text> afterTile;
  engine::Ref<engine::GameObject> arrow;
  // The picture's metrics: a tile's side and the step from one tile to the
  // next. The tiles shown are laid out as one row centred on x = 0, so a
  // shorter row before leaves no gap, and each takes the colour the game
  // gives its number.
  float tileSize = 96;
  float tileStep = 116;
  // The card and the height of the picture's row in it: a how-to without a
  // picture takes the row out, the title coming down into its place and the
  // card's top with it, so no empty band stands between title and rules.
  engine::Ref<engine::GameObject> card;
  float pictureRow = 0;
  // The lines that tell the keys: the game's own where it has them, else
  // the texts the scene gave them.
  std::vector<engine::Ref<engine::ui::Text>> keyLines;

  void Show() override;
  void Hide() override;

  std::string TypeName() const override { return "HowToPanel"; }

 protected:
  void SetUp() override;

 private:
  void OnGameChanged(const GamePreset& game);
  void Fill(const GamePreset& game);
  void FillPicture(const GamePreset& game);
  // Takes the picture's row out of the card, or puts it back.
  void FitCard(bool picture);

  std::string shownId_;
  float rowTakenOut_ = 0;  // how far the card's top stands lower now
  std::vector<std::string> sceneKeys_;
};

}  // namespace numbricks::content
