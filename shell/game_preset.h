#pragma once
// One game of the carousel, as the game catalogue lists it: its id (the name
// its record is saved under), the name players see, its price, the template
// that builds the game mode with its board, the kind of record it keeps,
// its layout on the canvas and the automatic player that plays it unattended.

#include <functional>
#include <string>
#include <vector>

#include "common/price.h"
#include "engine/core/assets.h"
#include "engine/core/prefab.h"
#include "progress/record_kind.h"
#include "shell/auto_player.h"
#include "shell/game_layout.h"
#include "shell/saved_look.h"

namespace numbricks {

// A key of the game's own and what it does, in the help's few words:
// "1-3" "take a figure".
struct KeyUse {
  std::string keys;
  std::string does;
};

// How a game is played, in a few words and a small picture: a row of
// bricks that becomes one brick.
struct HowTo {
  std::vector<std::string> rules;  // one short line each
  std::vector<int> before;
  int after = 0;
  // The game's colour index of a number (the entry of the theme's tables its
  // bricks take), so the picture's bricks look as the board's do; none
  // colours every brick as the first entry.
  int (*colorIndex)(int number) = nullptr;
  // The keyboard's way round when it is the game's own; none for a game
  // played with the board cursor, which the help tells of for all. The help
  // screen, --help and the manual page all tell them from here.
  std::vector<KeyUse> keys{};
};

struct GamePreset {
  std::string name;
  std::string displayName;
  Price price;
  // The template's tree holds a BaseGameController whose board has an
  // Animator with the triggers of BoardPoses.
  engine::PrefabRef gamePrefab;
  RecordKind recordKind = RecordKindOf<GameState>();
  GameLayout layout{};
  // Registers the named assets of the game's own (its sounds, say) before
  // any scene loads; none when it has none.
  std::function<void(engine::Assets&)> registerAssets{};
  // Shown once at the game's first start, and on the help control.
  HowTo howTo{};
  // The game runs on a clock of its own (a brick falls): it pauses when the
  // window loses the focus or is minimised. Games that wait for the player
  // go on as they are.
  bool pausesWhenUnfocused = false;
  // How the game reads in its saves, where that is more than its board's
  // numbers; none when it is not.
  SavedLookReader savedLook{};
  // The game's automatic player, for whatever plays it unattended.
  AutoPlayerMaker autoPlayer{};
  // The seconds a person takes for one move, from deciding to the board at
  // rest again, measured by playing the game by hand: what the coins its
  // automatic player earns per move are turned into coins per minute by.
  // None (0) until someone has timed it.
  double humanSecondsPerMove = 0;
};

}  // namespace numbricks
