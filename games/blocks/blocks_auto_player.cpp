/*
 * Picks a random placement that the game's own check accepts, asks the game where the pointer must
 * be for it, and has the hands drag the slot's object there. Nothing here writes to the board; the
 * drag leads to the placing. No state is kept between moves, so each call judges the board and
 * slots afresh.
 */
#include "games/blocks/blocks_auto_player.h"

#include <optional>
#include <vector>

#include "games/blocks/figure_controller.h"
#include "games/blocks/game_controller_blocks.h"

namespace numbricks {

namespace {

// Random tries before every placement is listed: most boards leave many.
constexpr int kRandomTries = 32;
// Held this long, the figure has glided under the pointer before it lands.
constexpr float kHoldSeconds = 2 * FigureController::kGlideSeconds;

class BlocksAutoPlayer final : public AutoPlayer {
 public:
  BlocksAutoPlayer(GameControllerBlocks& game, AutoPlayerHands& hands, engine::Random& random, AutoPlayStyle)
      : game_(game), hands_(hands), random_(random) {}

  // False means no drag was started: the game is over, nothing fits, or the game gives no pointer
  // position for the cell.
  bool Move() override {
    if (game_.IsOver()) return false;
    const std::optional<Option> pick = PickMove();
    if (!pick) return false;
    const std::optional<engine::Vec2> target = game_.PointerForCell(pick->slot, pick->cell);
    if (!target) return false;
    hands_.Drag(Slot(pick->slot).gameObject(), *target, kHoldSeconds);
    return true;
  }

 private:
  struct Option {
    int slot;
    Coords cell;
  };

  const FigureController& Slot(int slot) const { return *game_.figureControllers[static_cast<std::size_t>(slot)]; }
  bool Fits(const Option& o) const { return game_.IsCanPlaceFigure(o.cell.x, o.cell.y, Slot(o.slot)); }

  // Random tries first, then every placement there is, so a board with few
  // left still finds them.
  std::optional<Option> PickMove() {
    const Coords size = game_.bricksCount;
    const int slots = static_cast<int>(game_.figureControllers.size());
    // Three slots and a 10 x 10 board make 300 combinations; if 30 of them fit, all 32 tries miss
    // about 3 times in 100 (0.9 to the power 32).
    for (int attempt = 0; attempt < kRandomTries; ++attempt) {
      const Option o{random_.Range(0, slots), {random_.Range(0, size.x), random_.Range(0, size.y)}};
      if (Fits(o)) return o;
    }
    std::vector<Option> options;
    for (int slot = 0; slot < slots; ++slot)
      for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
          if (Fits({slot, {x, y}})) options.push_back({slot, {x, y}});
    if (options.empty()) return std::nullopt;
    // Each placement is listed once, so none is favoured. The check above keeps the range from
    // being empty.
    return options[static_cast<std::size_t>(random_.Range(0, static_cast<int>(options.size())))];
  }

  // Borrowed, not owned: all three must outlive this player.
  GameControllerBlocks& game_;
  AutoPlayerHands& hands_;
  engine::Random& random_;
};

}  // namespace

std::unique_ptr<AutoPlayer> MakeBlocksAutoPlayer(BaseGameController& game, AutoPlayerHands& hands,
                                                 engine::Random& random, AutoPlayStyle style) {
  return MakeAutoPlayerOf<BlocksAutoPlayer, GameControllerBlocks>(game, hands, random, style);
}

}  // namespace numbricks
