#pragma once
// The scores of the game shown: its ten best finished games (rank, score,
// day, largest number), how many games were finished and how many moves
// made. Opened from the HUD, and from the game-over card, which marks the
// game just finished: its row among the best, or a line of its own under
// them when it did not make the ten.
//
// The panel fills its texts from the saves each time it opens; nothing is
// kept in it.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "hud/panel.h"
#include "progress/game_scores.h"
#include "shell/game_selector.h"

namespace numbricks::content {

class ScoresPanel : public Panel {
 public:
  // A line of the list: a rank, a score, a day and the largest number, and
  // the bar behind it that marks the game just finished.
  struct Row {
    engine::Ref<engine::GameObject> line;
    engine::Ref<engine::ui::Text> rank;
    engine::Ref<engine::ui::Text> score;
    engine::Ref<engine::ui::Text> date;
    engine::Ref<engine::ui::Text> largest;
    engine::Ref<engine::GameObject> mark;
  };

  // Set in the scene.
  engine::Ref<GameSelector> selector;
  engine::Ref<engine::ui::Text> gameName;
  // The column captions; the largest number's is hidden, with its column,
  // for a game whose bricks carry no numbers.
  engine::Ref<engine::GameObject> columns;
  engine::Ref<engine::GameObject> largestCaption;
  std::vector<Row> rows;  // GameScores::kKept of them
  // The game just finished, when it is not among the best.
  Row latest;
  // Said instead of the list while it is empty: the line, and how a game counts.
  engine::Ref<engine::ui::Text> empty;
  engine::Ref<engine::ui::Text> emptyHint;
  engine::Ref<engine::ui::Text> totals;

  // Opens the panel with the game finished last marked, when it was the
  // game shown; otherwise as the HUD opens it.
  void OpenWithLatest();
  // The rank marked in the list; none when no row is.
  std::optional<std::size_t> MarkedRank() const { return markedRank_; }

  void Show() override;
  void Hide() override;

  std::string TypeName() const override { return "ScoresPanel"; }

 private:
  void Fill();
  // The game just finished, when it is the game shown and marking was asked.
  std::optional<FinishedGame> Latest(const std::string& gameId) const;

  bool markLatest_ = false;
  std::optional<std::size_t> markedRank_;
};

}  // namespace numbricks::content
