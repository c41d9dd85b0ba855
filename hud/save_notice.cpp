/*
 * Turns the progress record's save status into a notice of two or three lines. Start picks up a
 * pending repair and subscribes; from then on each status change, and the end of the repair's
 * delay, comes back to Refresh, which writes, places and shows or hides the lines. In both Text
 * and Refresh a refused save outranks a repair.
 */
#include "hud/save_notice.h"

#include <cctype>

#include "engine/core/runtime.h"
#include "engine/ui/screen_style.h"
#include "progress/user_progress.h"

namespace numbricks {

namespace {

// The reason as the start of a line of its own.
std::string Sentence(std::string text) {
  // toupper is undefined for a negative char, hence the step through unsigned char; an empty text
  // has no first letter to raise.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

void SaveNotice::Start() {
  auto& progress = UserProgress::Current(runtime());
  if (progress.TakeRecoveryNotice()) {
    tellingRecovery_ = true;
    // Filled before the first Refresh, which picks the title and the third line from it.
    lost_ = DescribeLoss(runtime().Prefs().Losses(), savedParts);
    StartDelay(recoveredSeconds, [this] {
      tellingRecovery_ = false;
      Refresh();
    });
  }
  progress.SaveStatusUpdate.Subscribe(*this, [this] { Refresh(); });
  Refresh();
}

std::string SaveNotice::Text() const {
  const engine::WriteOutcome problem = UserProgress::Current(runtime()).SaveProblem();
  // A refused save matters more than an old repair: it is losing progress now.
  if (problem != engine::WriteOutcome::Written)
    return std::string(kNotSavedTitle) + ": " + engine::DescribeWriteProblem(problem);
  if (tellingRecovery_)
    return std::string(RecoveredTitle()) + ": " + Sentence(kRecoveredReason) + (lost_.empty() ? "" : ". " + lost_);
  return {};
}

void SaveNotice::Refresh() {
  const engine::WriteOutcome problem = UserProgress::Current(runtime()).SaveProblem();
  const bool failing = problem != engine::WriteOutcome::Written;
  if (auto* line = title.Get()) line->text = failing ? kNotSavedTitle : RecoveredTitle();
  if (auto* line = reason.Get())
    line->text = failing ? Sentence(engine::DescribeWriteProblem(problem)) : std::string(kRecoveredReason);
  // A refused save hides the loss line only for its duration: if saves land again before the delay
  // ends, tellingRecovery_ still holds and the line returns.
  const bool detailed = !failing && tellingRecovery_ && !lost_.empty();
  if (auto* line = detail.Get()) {
    line->text = detailed ? lost_ : std::string();
    line->gameObject().SetActive(detailed);
  }
  Arrange(detailed);
  if (auto* shown = content.Get()) shown->SetActive(failing || tellingRecovery_);
}

const char* SaveNotice::RecoveredTitle() const {
  return lost_ == kEverythingKept ? kKeptTitle : kRecoveredTitle;
}

void SaveNotice::Arrange(bool detailed) {
  const auto& style = engine::ui::kScreenStyle.saveNotice;
  if (auto* line = title.Get()) line->gameObject().rect.anchoredPosition.y = detailed ? style.detailedTitleY : style.titleY;
  if (auto* line = reason.Get())
    line->gameObject().rect.anchoredPosition.y = detailed ? style.detailedReasonY : style.reasonY;
}

}  // namespace numbricks
