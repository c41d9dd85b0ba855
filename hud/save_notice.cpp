#include "hud/save_notice.h"

#include <cctype>

#include "progress/user_progress.h"

namespace numbricks {

namespace {

// The reason as the start of a line of its own.
std::string Sentence(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

void SaveNotice::Start() {
  auto& progress = UserProgress::Current(runtime());
  if (progress.TakeRecoveryNotice()) {
    tellingRecovery_ = true;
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
  if (tellingRecovery_) return std::string(kRecoveredTitle) + ": " + Sentence(kRecoveredReason);
  return {};
}

void SaveNotice::Refresh() {
  const engine::WriteOutcome problem = UserProgress::Current(runtime()).SaveProblem();
  const bool failing = problem != engine::WriteOutcome::Written;
  if (auto* line = title.Get()) line->text = failing ? kNotSavedTitle : kRecoveredTitle;
  if (auto* line = reason.Get())
    line->text = failing ? Sentence(engine::DescribeWriteProblem(problem)) : std::string(kRecoveredReason);
  if (auto* shown = content.Get()) shown->SetActive(failing || tellingRecovery_);
}

}  // namespace numbricks
