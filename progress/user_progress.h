#pragma once
// The player's progress outside any one board: coins, owned items, rewarded
// ads watched toward items, the last game and the chosen theme. One instance
// per runtime, loaded from the preferences store on first use and never
// reloaded; it survives scene reloads together with the game records it
// caches.
//
// Every change of its own fields is written to the store under "UserProgress"
// at once and then announced through ProgressUpdate, so a listener always
// sees the stored state. Game records are written only on SaveGameState, each
// under its game's id.
//
// A stored text that cannot be read (not JSON, not an object, a member of the
// wrong kind) never stops the game: it is copied to a backup key (see
// unreadable_backup.h), one error line names the key, and the record starts
// from its creation values (a game starts fresh).
//
// Saving fails out loud and loses nothing (see progress_writer.h): a write
// the store refuses stays in memory and goes out with the next save, and
// SaveProblem says why saving fails until a save lands again, announced
// through SaveStatusUpdate. Inside a batch (BeginBatch, see save_batch.h)
// the writes of one move reach the store in one transaction; then a
// listener of ProgressUpdate sees the state the batch will store.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "progress/game_scores.h"
#include "progress/game_state.h"
#include "progress/json_reader.h"
#include "progress/progress_writer.h"
#include "progress/purchase_progress.h"
#include "progress/record_kind.h"
#include "progress/save_batch.h"
#include "progress/scores_text.h"

namespace engine {
class Runtime;
}

namespace numbricks {

class UserProgress {
 public:
  static constexpr const char* kKey = "UserProgress";

  // The runtime's instance; the first call loads it from the runtime's store.
  static UserProgress& Current(engine::Runtime& runtime);
  // Loads an instance from prefs, as the first Current(runtime) does; for readers
  // outside a runtime (the fuzzers) and the runtime's own holder.
  static std::unique_ptr<UserProgress> Load(engine::PreferencesStore& prefs, engine::Log& log);

  UserProgress(const UserProgress&) = delete;
  UserProgress& operator=(const UserProgress&) = delete;

  // Raised after each change of coins, items, purchase progress or ids.
  engine::Signal<UserProgress> ProgressUpdate;

  int Coins() const { return coins_; }
  void SetCoins(int coins);
  const std::string& CurrentGameId() const { return currentGameId_; }
  void SetCurrentGameId(const std::string& id);
  const std::string& CurrentThemeId() const { return currentThemeId_; }
  void SetCurrentThemeId(const std::string& id);

  bool IsItemPurchased(const std::string& item) const;
  // Appends the item even when it is owned already.
  void OnItemPurchased(const std::string& item);
  const std::vector<std::string>& PurchasedItems() const { return purchasedItems_; }

  // The count of the first entry for item; 0 when there is none.
  int GetItemPurchaseProgress(const std::string& item) const;
  // Drops every entry for item and appends (item, value) at the end.
  void SetItemPurchaseProgress(const std::string& item, int value);
  const std::vector<PurchaseProgress>& PurchaseInProgress() const { return purchaseInProgress_; }

  // The cached record for id when it is a T (or derived from T); otherwise
  // the one stored under id, parsed as a T and cached in place of the old
  // entry. None for an empty id, for an id without a stored key, for an
  // emptied record and for an unreadable one.
  template <class T>
  std::shared_ptr<T> GetGameState(const std::string& id);
  // Registers the kind of record id keeps. A later read of id parses that
  // kind whenever it is one of the kind asked for, so a reader that asks for
  // the plain GameState still gets, and saves, the whole record. A cached
  // record of another kind is dropped and read again on the next request.
  void SetRecordKind(const std::string& id, RecordKind kind);
  // Caches record under id, replacing any entry; writes nothing.
  void SetGameState(const std::string& id, std::shared_ptr<GameState> record);
  // Writes the cached record under id (a cached none as the empty text);
  // does nothing for an id that is not cached.
  void SaveGameState(const std::string& id);

  // Writes the record under "UserProgress".
  void Save();

  // The scores kept beside the record of id (see game_scores.h), the same
  // instance for every caller. None while the store cannot be read, so that
  // nothing is counted over, and then saved over, scores never seen; an
  // unreadable value is backed up and reads as no scores kept.
  GameScores* Scores(const std::string& id);
  // Writes the scores of id under their key, the way the records are saved
  // (inside an open batch, with the batch); does nothing before they were read.
  void SaveScores(const std::string& id);

  // A setting of the player's beside the records (the sound switch, which
  // how-tos were seen): an integer under its own key, saved the way the
  // records are, so a refused write waits for the next save, shows in
  // SaveProblem, and reads back meanwhile as written. Raises nothing.
  int GetSetting(const std::string& key, int fallback) const;
  void SetSetting(const std::string& key, int value);

  // Saving. Raised when SaveProblem changes: a save was refused, or one
  // landed again after refusals.
  engine::Signal<UserProgress> SaveStatusUpdate;
  // Written while saves land; otherwise why the last one was refused.
  engine::WriteOutcome SaveProblem() const { return writer_->Problem(); }
  // Tries once more to save what the store refused (the game calls it at
  // quit); Written when nothing is left unsaved.
  engine::WriteOutcome SaveUnsaved() { return writer_->SaveUnsaved(); }
  // Opens a batch: the writes until it ends go to the store together.
  [[nodiscard]] SaveBatch BeginBatch() { return writer_->BeginBatch(); }
  // True the first time it is asked after the store was rebuilt from a
  // damaged file (so that the player is told once), false ever after.
  bool TakeRecoveryNotice();

  // Members in stored order: "coins", "purchasedItems", "purchaseInProgress",
  // "currentGameId", "currentThemeId".
  nlohmann::ordered_json ToJson() const;
  void FromJson(JsonReader& reader);

 private:
  UserProgress(engine::PreferencesStore& prefs, engine::Log& log);

  void SaveAndAnnounce();
  // Reads the record of id again after a failed read; true once it has been
  // read (the stored record then replaces the cached one).
  bool ResolveUnknown(const std::string& id);
  // Reads the progress record again after a failed read at load; true once
  // it has been read and what was earned meanwhile added to it.
  bool ResolveUnknownProgress();
  // Step 4 of a lookup once the store has a value under id: the parsed
  // record, or none. make gives a fresh record of the asked kind.
  std::shared_ptr<GameState> ReadGameState(const std::string& id, const engine::PreferenceValue& stored,
                                           RecordKind make);
  // The registered kind of id when it is a T, else T itself.
  template <class T>
  RecordKind KindToRead(const std::string& id) const;
  // Backs the value up and writes the one error line about key.
  void ReportUnreadable(const std::string& key, const engine::PreferenceValue& stored, const std::string& problem,
                        const std::string& consequence);

  engine::PreferencesStore& prefs_;
  engine::Log& log_;
  std::shared_ptr<ProgressWriter> writer_;
  bool recoveryTold_ = false;
  std::map<std::string, std::shared_ptr<GameState>> gameStates_;
  std::map<std::string, RecordKind> recordKinds_;
  // Each game's scores as read, and their text as last written.
  struct ScoresSlot {
    GameScores scores;
    ScoresText text;
  };
  std::map<std::string, ScoresSlot> scores_;
  // Records whose read failed: their saves wait until a read succeeds.
  std::set<std::string> unknownRecords_;
  // The progress record could not be read at load: it is read again before
  // the first save, and what was earned meanwhile is added to it.
  bool progressUnknown_ = false;
  // The last unreadable value reported per key.
  std::map<std::string, engine::PreferenceValue> reportedUnreadable_;
  int coins_ = 0;
  std::vector<std::string> purchasedItems_;
  std::vector<PurchaseProgress> purchaseInProgress_;
  std::string currentGameId_;
  std::string currentThemeId_;
};

template <class T>
std::shared_ptr<T> UserProgress::GetGameState(const std::string& id) {
  static_assert(std::is_base_of_v<GameState, T>, "game records derive from GameState");
  if (id.empty()) return nullptr;
  if (auto it = gameStates_.find(id); it != gameStates_.end()) {
    if (auto cached = std::dynamic_pointer_cast<T>(it->second)) return cached;
  }
  auto stored = writer_->ReadOrFail(id);
  if (stored.failed) {
    // Not known, which is not absent: the game plays a fresh board, but
    // nothing is saved over the stored record until it has been read.
    unknownRecords_.insert(id);
    return nullptr;
  }
  unknownRecords_.erase(id);
  if (!stored.value) return nullptr;
  gameStates_.erase(id);
  auto record = ReadGameState(id, *stored.value, KindToRead<T>(id));
  gameStates_[id] = record;
  return std::dynamic_pointer_cast<T>(record);
}

template <class T>
RecordKind UserProgress::KindToRead(const std::string& id) const {
  if (auto it = recordKinds_.find(id); it != recordKinds_.end() && it->second) {
    if (std::dynamic_pointer_cast<T>(it->second())) return it->second;
  }
  return RecordKindOf<T>();
}

}  // namespace numbricks
