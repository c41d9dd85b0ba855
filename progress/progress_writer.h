#pragma once
// Takes the progress writes to the store and never lets one go missing.
//
// A write is kept as unsaved until the store answers Written. A refused write
// (a full disk, a read-only file or medium, a lock held by another program)
// stays unsaved and goes out again, together with every later write, at the
// next save; so a write that lands always brings the store up to date with
// memory, and the player's progress is lost only if the game ends while the
// store still refuses (SaveUnsaved at quit is the last try). The state of
// saving (Problem) changes only on a try: the first refusal, a different
// reason, or the first success after refusals; each change is logged once
// and announced through onStatusChange.
//
// Writes inside a batch (save_batch.h) are collected and go out together
// when the outermost batch ends.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "progress/save_batch.h"

namespace numbricks {

class ProgressWriter : public std::enable_shared_from_this<ProgressWriter> {
 public:
  ProgressWriter(engine::PreferencesStore& prefs, engine::Log& log, std::function<void()> onStatusChange);
  ProgressWriter(const ProgressWriter&) = delete;
  ProgressWriter& operator=(const ProgressWriter&) = delete;

  // Keeps value for key and, outside a batch, saves everything unsaved.
  void Write(const std::string& key, engine::PreferenceValue value);
  // What key holds as far as the game knows: an unsaved write, else the store.
  std::optional<engine::PreferenceValue> Read(const std::string& key) const;
  // The same, telling a failed read of the store from an absent key; a
  // failure shows as the save problem Busy until a save lands.
  engine::ReadOutcome ReadOrFail(const std::string& key);

  // Made through a shared_ptr only: batches hold the writer weakly.
  [[nodiscard]] SaveBatch BeginBatch();
  bool InBatch() const { return openBatches_ > 0; }

  // Tries to save everything unsaved now (outside a batch; inside one the
  // batch's end does it). Written when nothing is left unsaved.
  engine::WriteOutcome SaveUnsaved();

  // Written while saves land; otherwise why the last try was refused.
  engine::WriteOutcome Problem() const { return problem_; }
  std::size_t UnsavedCount() const { return unsaved_.size(); }

 private:
  friend class SaveBatch;

  void EndBatch();
  void Commit();
  void SetProblem(engine::WriteOutcome outcome);

  engine::PreferencesStore& prefs_;
  engine::Log& log_;
  std::function<void()> onStatusChange_;
  std::map<std::string, engine::PreferenceValue> unsaved_;
  int openBatches_ = 0;
  engine::WriteOutcome problem_ = engine::WriteOutcome::Written;
};

}  // namespace numbricks
