/*
 * Collects writes by key in unsaved_ and sends the whole map to the store in Commit, at once or
 * when the last open batch ends. SaveBatch reports its end through EndBatch, which counts
 * openBatches_ down. Results of saves and failed reads pass through SetProblem, which logs and
 * announces only changes.
 */
#include "progress/progress_writer.h"

#include <utility>

namespace numbricks {

namespace {

const char* const kLogPrefix = "saving progress: ";

}  // namespace

SaveBatch& SaveBatch::operator=(SaveBatch&& other) noexcept {
  if (this != &other) {
    // With held = BeginBatch() the count goes from 1 to 2 and back to 1 here, so nothing is
    // committed in between.
    End();
    writer_ = std::move(other.writer_);
    other.writer_.reset();
  }
  return *this;
}

void SaveBatch::End() {
  auto writer = writer_.lock();
  // Forgotten before EndBatch runs, so a second End cannot count the same batch down twice.
  writer_.reset();
  if (writer) writer->EndBatch();
}

ProgressWriter::ProgressWriter(engine::PreferencesStore& prefs, engine::Log& log,
                               std::function<void()> onStatusChange)
    : prefs_(prefs), log_(log), onStatusChange_(std::move(onStatusChange)) {}

void ProgressWriter::Write(const std::string& key, engine::PreferenceValue value) {
  // A newer value replaces the waiting one for its key, so a retry sends only the latest.
  unsaved_.insert_or_assign(key, std::move(value));
  if (!InBatch()) Commit();
}

std::optional<engine::PreferenceValue> ProgressWriter::Read(const std::string& key) const {
  // The waiting value comes first: during a batch or after a refusal the store still holds the
  // older one.
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  return prefs_.Get(key);
}

engine::ReadOutcome ProgressWriter::ReadOrFail(const std::string& key) {
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return {it->second, false};
  engine::ReadOutcome outcome = prefs_.Read(key);
  if (outcome.failed) SetProblem(engine::WriteOutcome::Busy);
  return outcome;
}

SaveBatch ProgressWriter::BeginBatch() {
  ++openBatches_;
  return SaveBatch(weak_from_this());
}

void ProgressWriter::EndBatch() {
  if (openBatches_ > 0 && --openBatches_ == 0) Commit();
}

engine::WriteOutcome ProgressWriter::SaveUnsaved() {
  if (!InBatch()) Commit();
  return unsaved_.empty() ? engine::WriteOutcome::Written : problem_;
}

void ProgressWriter::Commit() {
  if (unsaved_.empty()) return;
  // One transaction for everything: a retry after refusals brings the store
  // from its last good state straight to the present one.
  const engine::WriteOutcome outcome = prefs_.SetMany(unsaved_);
  if (outcome == engine::WriteOutcome::Written) unsaved_.clear();
  // Comes after the clearing, so a status callback sees an UnsavedCount of 0 once a save has
  // landed.
  SetProblem(outcome);
}

void ProgressWriter::SetProblem(engine::WriteOutcome outcome) {
  if (outcome == problem_) return;
  problem_ = outcome;
  if (outcome == engine::WriteOutcome::Written) {
    log_.Info(std::string(kLogPrefix) + "the store takes writes again; nothing is waiting");
  } else {
    const std::size_t waiting = unsaved_.size();
    log_.Error(std::string(kLogPrefix) + "progress is not being saved: " + engine::DescribeWriteProblem(outcome) +
               "; " + std::to_string(waiting) + (waiting == 1 ? " record waits" : " records wait") +
               " for the next save");
  }
  if (onStatusChange_) onStatusChange_();
}

}  // namespace numbricks
