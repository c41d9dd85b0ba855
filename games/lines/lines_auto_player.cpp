#include "games/lines/lines_auto_player.h"

#include <optional>
#include <utility>
#include <vector>

#include "board/board_geometry.h"
#include "board/grid.h"
#include "games/lines/game_controller.h"
#include "games/lines/game_controller_hexagonal.h"

namespace numbricks {

namespace {

// Random picks of a brick before every brick is tried in turn: most boards
// leave many bricks free to move, so a few picks find one.
constexpr int kRandomPicks = 20;

// A brick to move and the cell it goes to.
using CellPair = std::pair<Coords, Coords>;

class LinesAutoPlayer final : public AutoPlayer {
 public:
  LinesAutoPlayer(GameController& game, AutoPlayerHands& hands, engine::Random& random, AutoPlayStyle style)
      : game_(game),
        hands_(hands),
        random_(random),
        aim_(style.aim),
        neighbours_(NeighbourTable(game.bricksCount, dynamic_cast<GameControllerHexagonal*>(&game) != nullptr)) {
    for (engine::GameObject* child : game.fieldTransform->Children())
      if (child->Name() == "Cell") cells_.push_back(child);
  }

  bool Move() override {
    if (game_.IsOver()) return false;
    const Coords size = game_.bricksCount;
    std::vector<Coords> bricks;
    Grid<bool> occupied(size);
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y)
        if (game_.BrickAt({x, y})) {
          occupied.At({x, y}) = true;
          bricks.push_back({x, y});
        }
    const std::optional<CellPair> move = aim_ ? AimedMove(bricks, occupied) : RandomMove(bricks, occupied);
    if (!move) return false;
    Play(move->first, move->second);
    return true;
  }

 private:
  // Each cell's neighbours in the board's order, worked out once: the board
  // does not change its size during a game, and a move asks for them
  // hundreds of times.
  static Grid<std::vector<Coords>> NeighbourTable(Coords size, bool hexagonal) {
    Grid<std::vector<Coords>> table(size);
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y)
        table.At({x, y}) = hexagonal ? HexagonalAdjacentCoords({x, y}, size.x, size.y)
                                     : SquareAdjacentCoords({x, y}, size.x, size.y);
    return table;
  }

  // The wave search's group around from, in the same order, but each cell
  // remembered on a grid instead of searched for in the list: the player
  // searches whole open boards, where that scan was most of its own time.
  template <class T, class Accepts>
  std::vector<Coords> Area(const Grid<T>& grid, Coords from, Accepts accepts) const {
    std::vector<Coords> result{from};
    result.reserve(static_cast<std::size_t>(grid.Width() * grid.Height()));
    Grid<bool> listed(neighbours_.Width(), neighbours_.Height());
    listed.At(from) = true;
    for (std::size_t next = 0; next < result.size(); ++next)
      for (Coords c : neighbours_.At(result[next])) {
        if (listed.At(c) || !accepts(grid.At(c))) continue;
        listed.At(c) = true;
        result.push_back(c);
      }
    return result;
  }

  std::vector<Coords> Reachable(const Grid<bool>& occupied, Coords from) const {
    return Area(occupied, from, [](bool taken) { return !taken; });
  }

  int Pick(std::size_t count) { return random_.Range(0, static_cast<int>(count)); }

  // A random brick that can move and a random cell it reaches (the first
  // cell of a reach is the brick's own).
  std::optional<CellPair> RandomMove(std::vector<Coords>& bricks, const Grid<bool>& occupied) {
    for (int attempt = 0; attempt < kRandomPicks && !bricks.empty(); ++attempt) {
      const Coords from = bricks[static_cast<std::size_t>(Pick(bricks.size()))];
      const auto reachable = Reachable(occupied, from);
      if (reachable.size() < 2) continue;
      return CellPair{from, reachable[static_cast<std::size_t>(random_.Range(1, static_cast<int>(reachable.size())))]};
    }
    // Few bricks can move: every one is tried, so a move that exists is found.
    for (const Coords from : bricks) {
      const auto reachable = Reachable(occupied, from);
      if (reachable.size() >= 2)
        return CellPair{from,
                        reachable[static_cast<std::size_t>(random_.Range(1, static_cast<int>(reachable.size())))]};
    }
    return std::nullopt;
  }

  std::optional<CellPair> AimedMove(const std::vector<Coords>& bricks, const Grid<bool>& occupied) {
    Grid<int> numbers(game_.bricksCount);
    for (Coords c : bricks) numbers.At(c) = game_.BrickAt(c)->Number();
    std::vector<CellPair> best;
    std::size_t bestGroup = 0;
    for (Coords from : bricks) {
      const auto reachable = Reachable(occupied, from);
      const int number = numbers.At(from);
      numbers.At(from) = 0;
      for (std::size_t i = 1; i < reachable.size(); ++i) {
        const Coords to = reachable[i];
        numbers.At(to) = number;
        const std::size_t group = Area(numbers, to, [number](int n) { return n == number; }).size();
        numbers.At(to) = 0;
        if (group < bestGroup) continue;
        if (group > bestGroup) best.clear();
        bestGroup = group;
        best.push_back({from, to});
      }
      numbers.At(from) = number;
    }
    if (best.empty()) return std::nullopt;
    return best[static_cast<std::size_t>(Pick(best.size()))];
  }

  // The cells are laid out column by column, as the record keeps the board.
  void Play(Coords from, Coords to) {
    hands_.Tap(game_.BrickAt(from)->gameObject());
    hands_.Tap(*cells_[static_cast<std::size_t>(to.x * game_.bricksCount.y + to.y)]);
    hands_.Settle();
  }

  GameController& game_;
  AutoPlayerHands& hands_;
  engine::Random& random_;
  bool aim_;
  Grid<std::vector<Coords>> neighbours_;
  std::vector<engine::GameObject*> cells_;
};

}  // namespace

std::unique_ptr<AutoPlayer> MakeLinesAutoPlayer(BaseGameController& game, AutoPlayerHands& hands,
                                                engine::Random& random, AutoPlayStyle style) {
  return MakeAutoPlayerOf<LinesAutoPlayer, GameController>(game, hands, random, style);
}

}  // namespace numbricks
