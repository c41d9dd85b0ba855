/*
 * Shows the saved scores of the game the selector is on and marks the game just finished when
 * asked. OpenWithLatest raises a flag that Latest checks, Fill turns the result into a marked row
 * or a separate line, and Hide drops the flag again. Show fills the texts before the base class
 * shows the panel.
 */
#include "content/scores_panel.h"

#include "engine/core/runtime.h"
#include "progress/score_keeper.h"
#include "progress/user_progress.h"

namespace numbricks::content {

namespace {

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Each reference is looked up on its own, so a row lacking one part still gets the others.
void ShowEntry(const ScoresPanel::Row& row, const std::string& rank, const ScoreEntry& entry, bool numbers,
               bool marked) {
  if (auto* line = row.line.Get()) line->SetActive(true);
  if (auto* text = row.rank.Get()) text->text = rank;
  if (auto* text = row.score.Get()) text->text = std::to_string(entry.score);
  if (auto* text = row.date.Get()) text->text = entry.date;
  if (auto* text = row.largest.Get()) {
    text->text = std::to_string(entry.largest);
    text->gameObject().SetActive(numbers);
  }
  if (auto* mark = row.mark.Get()) mark->SetActive(marked);
}

void HideRow(const ScoresPanel::Row& row) {
  if (auto* line = row.line.Get()) line->SetActive(false);
}

}  // namespace

void ScoresPanel::OpenWithLatest() {
  // Must come before either branch, since Fill reads the flag through Latest.
  markLatest_ = true;
  // Already open (from the HUD): the mark shows at once.
  if (IsOpen()) Fill();
  else if (auto* toggle = showToggle.Get()) toggle->SetIsOn(true);
}

void ScoresPanel::Show() {
  Fill();
  Panel::Show();
}

void ScoresPanel::Hide() {
  Panel::Hide();
  // Otherwise the next opening from the HUD would still mark the old game.
  markLatest_ = false;
}

std::optional<FinishedGame> ScoresPanel::Latest(const std::string& gameId) const {
  if (!markLatest_) return std::nullopt;
  const auto& finish = runtime().ClassWide<ScoreKeeper>().LastFinish();
  if (!finish || finish->gameId != gameId) return std::nullopt;
  return finish->game;
}

void ScoresPanel::Fill() {
  // Cleared before the early return, so no rank from an earlier fill survives when there is no
  // preset.
  markedRank_.reset();
  const GamePreset* game = selector ? selector->CurrentPreset() : nullptr;
  if (!game) return;
  if (auto* name = gameName.Get()) name->text = game->displayName;
  // A game whose bricks carry no numbers has no largest number to tell.
  const bool numbers = !game->howTo.before.empty();
  if (auto* caption = largestCaption.Get()) caption->SetActive(numbers);

  // Null means the scores could not be read; the list is then treated as empty, and only the
  // message differs.
  const GameScores* scores = UserProgress::Current(runtime()).Scores(game->name);
  const std::vector<ScoreEntry> none;
  const std::vector<ScoreEntry>& best = scores ? scores->Best() : none;
  const std::optional<FinishedGame> latest = Latest(game->name);
  // The rank counts from zero like the row index: rank 0 marks the row labelled "1".
  if (latest && latest->rank) markedRank_ = latest->rank;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i < best.size())
      ShowEntry(rows[i], std::to_string(i + 1), best[i], numbers, markedRank_ == i);
    else
      HideRow(rows[i]);
  }
  if (latest && !latest->rank)
    ShowEntry(this->latest, "-", latest->entry, numbers, true);
  else
    HideRow(this->latest);

  if (auto* shown = columns.Get()) shown->SetActive(!best.empty());
  if (auto* text = empty.Get()) {
    text->gameObject().SetActive(best.empty());
    text->text = scores ? "No finished games yet." : "The scores cannot be read just now.";
  }
  if (auto* text = emptyHint.Get()) text->gameObject().SetActive(best.empty() && scores);
  if (auto* text = totals.Get())
    text->text = scores ? Counted(scores->Played(), "game played", "games played") + ", " +
                              Counted(scores->Moves(), "move", "moves")
                        : "";
}

}  // namespace numbricks::content
