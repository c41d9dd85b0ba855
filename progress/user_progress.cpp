/*
 * Holds the player's fields and caches of game records and scores, and sends their writes through
 * one ProgressWriter. Load builds the instance from the stored text by way of FromJson; the
 * setters change a field, then Save turns the fields into text with ToJson and ProgressUpdate
 * follows. Records and scores are read when first asked for and written when their own save method
 * is called. A failed read is remembered, in progressUnknown_ or unknownRecords_, and the next
 * save of that key has to read it again before it may write.
 */
#include "progress/user_progress.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "common/saturating.h"
#include "engine/core/quoted_text.h"
#include "engine/core/runtime.h"
#include "progress/json_text.h"
#include "progress/record_text.h"
#include "progress/unreadable_backup.h"

namespace numbricks {

// The runtime's class-wide holder: it is made empty by the runtime, and the
// first Current(runtime) fills it, so loading happens on first access and with the
// runtime's own store and log.
struct UserProgressSlot {
  std::unique_ptr<UserProgress> instance;

  UserProgress& Get(engine::Runtime& runtime) {
    if (!instance) instance = UserProgress::Load(runtime.Prefs(), runtime.GetLog());
    return *instance;
  }
};

namespace {

const char* const kLogPrefix = "UserProgress : ";
// The start-up line shows the stored record up to here: enough to recognise
// it, not a screenful when a record grew large or an import put junk in it.
constexpr std::size_t kLoggedRecordBytes = 512;

// A stored value is either text or a 64-bit integer, so what is not text is printed as the number.
std::string Describe(const engine::PreferenceValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::to_string(std::get<std::int64_t>(value));
}

}  // namespace

UserProgress& UserProgress::Current(engine::Runtime& runtime) {
  return runtime.ClassWide<UserProgressSlot>().Get(runtime);
}

// The callback keeps this, so the object must stay at one address; with copying deleted and Load
// handing out a pointer, it does.
UserProgress::UserProgress(engine::PreferencesStore& prefs, engine::Log& log)
    : prefs_(prefs),
      log_(log),
      writer_(std::make_shared<ProgressWriter>(prefs, log, [this] { SaveStatusUpdate.Raise(); })) {}

bool UserProgress::TakeRecoveryNotice() {
  if (recoveryTold_ || !prefs_.RecoveredFromDamage()) return false;
  recoveryTold_ = true;
  return true;
}

std::unique_ptr<UserProgress> UserProgress::Load(engine::PreferencesStore& prefs, engine::Log& log) {
  const engine::ReadOutcome read = prefs.Read(kKey);
  if (read.failed) {
    log.Error(std::string(kLogPrefix) + "cannot read the record under '" + kKey +
              "' now; playing on, and reading it again before anything is saved over it");
    std::unique_ptr<UserProgress> progress(new UserProgress(prefs, log));
    // From here on Save goes through ResolveUnknownProgress first, which keeps this empty record
    // from replacing the stored one.
    progress->progressUnknown_ = true;
    progress->writer_->ReadOrFail(kKey);  // shows the notice
    return progress;
  }
  // An absent key is taken as an empty object, so a first start follows the same path as a later
  // one.
  auto stored = read.value.value_or(engine::PreferenceValue{std::string("{}")});
  log.Info(kLogPrefix + engine::Shortened(Describe(stored), kLoggedRecordBytes));

  std::unique_ptr<UserProgress> progress(new UserProgress(prefs, log));
  const auto* text = std::get_if<std::string>(&stored);
  if (!text) {
    progress->ReportUnreadable(kKey, stored, "an integer, not a record", "starting from an empty progress record");
    return progress;
  }
  auto result = ReadRecordText(*text, *progress);
  using Kind = RecordTextResult::Kind;
  if (result.kind == Kind::Empty) {
    // Nothing to keep, but the game never writes an empty record, so say so.
    log.Error(std::string(kLogPrefix) + "the record under '" + kKey +
              "' is empty; starting from an empty progress record");
  } else if (result.kind == Kind::Mended) {
    progress->ReportUnreadable(kKey, stored, result.problem, "kept every other member");
  } else if (result.kind == Kind::Unreadable) {
    progress->ReportUnreadable(kKey, stored, result.problem, "starting from an empty progress record");
  }
  return progress;
}

void UserProgress::ReportUnreadable(const std::string& key, const engine::PreferenceValue& stored,
                                    const std::string& problem, const std::string& consequence) {
  // Every reader of a record (the game, the counters) meets the same
  // unreadable value again; one line and one backup say it all.
  auto [seen, fresh] = reportedUnreadable_.try_emplace(key, stored);
  // try_emplace leaves an entry that exists alone, so seen still holds the value reported last.
  // The same value ends here; a different one takes its place and gets its own backup and line.
  if (!fresh) {
    if (seen->second == stored) return;
    seen->second = stored;
  }
  const std::string backup = BackUpUnreadable(*writer_, key, stored);
  // The writer's state after the backup tells whether the copy landed or waits, so this must come
  // after BackUpUnreadable.
  const std::string kept = writer_->Problem() == engine::WriteOutcome::Written
                               ? "kept a copy under '" + backup + "'"
                               : "keeps a copy for '" + backup + "' until saving works again";
  log_.Error(kLogPrefix + std::string("cannot read the record under '") + key + "' (" + problem + "); " + kept +
             "; " + consequence);
}

void UserProgress::SetCoins(int coins) {
  coins_ = coins;
  SaveAndAnnounce();
}

void UserProgress::SetCurrentGameId(const std::string& id) {
  currentGameId_ = id;
  SaveAndAnnounce();
}

void UserProgress::SetCurrentThemeId(const std::string& id) {
  currentThemeId_ = id;
  SaveAndAnnounce();
}

bool UserProgress::IsItemPurchased(const std::string& item) const {
  return std::find(purchasedItems_.begin(), purchasedItems_.end(), item) != purchasedItems_.end();
}

void UserProgress::OnItemPurchased(const std::string& item) {
  purchasedItems_.push_back(item);
  SaveAndAnnounce();
}

int UserProgress::GetItemPurchaseProgress(const std::string& item) const {
  auto it = std::find_if(purchaseInProgress_.begin(), purchaseInProgress_.end(),
                         [&](const PurchaseProgress& entry) { return entry.item == item; });
  return it == purchaseInProgress_.end() ? 0 : it->value;
}

void UserProgress::SetItemPurchaseProgress(const std::string& item, int value) {
  // Removing first leaves one entry per item, and the item changed last stands at the end: with A
  // at 1 and B at 2, setting A to 3 gives B at 2, A at 3.
  std::erase_if(purchaseInProgress_, [&](const PurchaseProgress& entry) { return entry.item == item; });
  purchaseInProgress_.push_back({item, value});
  SaveAndAnnounce();
}

void UserProgress::SetRecordKind(const std::string& id, RecordKind kind) {
  if (id.empty() || !kind) return;
  recordKinds_[id] = kind;
  auto cached = gameStates_.find(id);
  if (cached == gameStates_.end() || !cached->second) return;
  // A kind is a function that makes a record, so one is made just to compare its type with the
  // cached record's.
  const std::shared_ptr<GameState> sample = kind();
  const GameState& cachedRecord = *cached->second;
  const GameState& sampleRecord = *sample;
  // Through the references typeid gives the type of the object itself, and the match must be
  // exact: a type derived from the registered one is dropped too. Whoever still holds the dropped
  // record keeps it alive.
  if (typeid(cachedRecord) != typeid(sampleRecord)) gameStates_.erase(cached);
}

void UserProgress::SetGameState(const std::string& id, std::shared_ptr<GameState> record) {
  // The empty id names no game and must never become a store key.
  if (id.empty()) return;
  gameStates_[id] = std::move(record);
}

void UserProgress::SaveGameState(const std::string& id) {
  // An id whose read failed is read again first. The save goes on only when nothing is stored
  // under it; a read that fails again, or that finds a value, ends the save here.
  if (unknownRecords_.contains(id) && !ResolveUnknown(id)) return;
  auto it = gameStates_.find(id);
  if (it == gameStates_.end()) return;
  writer_->Write(id, it->second ? it->second->ToText() : std::string());
}

// Null tells the caller that the game starts fresh. Problems are reported here, so callers do not
// report them again.
std::shared_ptr<GameState> UserProgress::ReadGameState(const std::string& id, const engine::PreferenceValue& stored,
                                                       RecordKind make) {
  const auto* text = std::get_if<std::string>(&stored);
  if (!text) {
    ReportUnreadable(id, stored, "an integer, not a record", "the game starts fresh");
    return nullptr;
  }
  auto record = make();
  auto result = ReadRecordText(*text, *record);
  switch (result.kind) {
    case RecordTextResult::Kind::Read:
      return record;
    case RecordTextResult::Kind::Empty:
      return nullptr;  // an emptied record: the game starts fresh, nothing is wrong
    case RecordTextResult::Kind::Mended:
      ReportUnreadable(id, stored, result.problem, "kept every other member");
      return record;
    case RecordTextResult::Kind::Unreadable:
      break;
  }
  ReportUnreadable(id, stored, result.problem, "the game starts fresh");
  return nullptr;
}

void UserProgress::Save() {
  // While the record still cannot be read nothing is written; the fields stay in memory and the
  // next Save tries again.
  if (progressUnknown_ && !ResolveUnknownProgress()) return;
  // Ids come from assets and code, not from the player; CompactJsonText
  // writes one that is not UTF-8 all the same.
  writer_->Write(kKey, CompactJsonText(ToJson()));
}

bool UserProgress::ResolveUnknown(const std::string& id) {
  const engine::ReadOutcome stored = writer_->ReadOrFail(id);
  if (stored.failed) return false;
  // The id leaves the set as soon as a read works, whatever was found, so later saves of it write
  // without coming back here.
  unknownRecords_.erase(id);
  if (!stored.value) return true;  // nothing was stored: the game's record is the one
  // The stored record is the player's; the board played meanwhile was only
  // ever a stand-in for it, and the next start of the game resumes it.
  const auto cached = gameStates_.find(id);
  const RecordKind kind = recordKinds_.contains(id) ? recordKinds_.at(id) : RecordKindOf<GameState>();
  if (auto record = ReadGameState(id, *stored.value, kind)) {
    if (cached != gameStates_.end()) gameStates_.erase(cached);
    gameStates_[id] = std::move(record);
  }
  // False although the read worked: the save that asked must not write the meanwhile board over
  // the value just found. If that value was unreadable, it has been reported and the cached board
  // stays for the next save.
  return false;
}

bool UserProgress::ResolveUnknownProgress() {
  const engine::ReadOutcome read = writer_->ReadOrFail(kKey);
  if (read.failed) return false;
  progressUnknown_ = false;
  const auto* text = read.value ? std::get_if<std::string>(&*read.value) : nullptr;
  if (!text) return true;
  // What the session earned and bought goes on top of what was stored.
  const int earned = coins_;
  // A copy, because purchasedItems_ is replaced by the stored list below.
  const std::vector<std::string> bought = purchasedItems_;
  // The stored text is read into a second instance, so that reading it cannot overwrite this
  // session's fields before they are merged.
  auto stored = std::unique_ptr<UserProgress>(new UserProgress(prefs_, log_));
  if (ReadRecordText(*text, *stored).kind != RecordTextResult::Kind::Read) return true;
  // The session began at 0 coins, so coins_ is what it gained: 120 stored and 30 gained make 150.
  coins_ = SaturatingAdd(stored->coins_, earned);
  purchasedItems_ = stored->purchasedItems_;
  // Stored items come first, then this session's. An item on both lists appears twice, which
  // IsItemPurchased does not mind.
  purchasedItems_.insert(purchasedItems_.end(), bought.begin(), bought.end());
  // A count made in this session wins: with A at 2 here and A at 5, B at 1 stored, A stays 2 and B
  // is added.
  for (const auto& entry : stored->purchaseInProgress_)
    if (GetItemPurchaseProgress(entry.item) == 0) purchaseInProgress_.push_back(entry);
  // The stored theme fills in when none was chosen since the start; the current game id stays the
  // session's, even if empty.
  if (currentThemeId_.empty()) currentThemeId_ = stored->currentThemeId_;
  // Save raises nothing by itself, so listeners learn of the merged values here.
  ProgressUpdate.Raise();
  return true;
}

GameScores* UserProgress::Scores(const std::string& id) {
  if (id.empty()) return nullptr;
  // Entries of a std::map do not move when others are added, so a pointer handed out earlier stays
  // good.
  if (auto it = scores_.find(id); it != scores_.end()) return &it->second.scores;
  const std::string key = GameScores::KeyOf(id);
  const engine::ReadOutcome stored = writer_->ReadOrFail(key);
  if (stored.failed) return nullptr;
  // The slot is made only after a read that worked. After a failed one there is no slot, so
  // SaveScores writes nothing and the next call reads again.
  GameScores& scores = scores_[id].scores;
  if (!stored.value) return &scores;
  const auto* text = std::get_if<std::string>(&*stored.value);
  if (!text) {
    ReportUnreadable(key, *stored.value, "an integer, not a record", "counting from no scores");
    return &scores;
  }
  // Read into a separate object, so that a text given up halfway leaves the slot's fresh scores
  // untouched.
  GameScores read;
  const RecordTextResult result = ReadRecordText(*text, read);
  switch (result.kind) {
    case RecordTextResult::Kind::Read:
      scores = std::move(read);
      break;
    case RecordTextResult::Kind::Empty:
      break;
    case RecordTextResult::Kind::Mended:
      ReportUnreadable(key, *stored.value, result.problem, "kept every other member");
      scores = std::move(read);
      break;
    case RecordTextResult::Kind::Unreadable:
      ReportUnreadable(key, *stored.value, result.problem, "counting from no scores");
      break;
  }
  return &scores;
}

void UserProgress::SaveScores(const std::string& id) {
  auto it = scores_.find(id);
  if (it == scores_.end()) return;
  ScoresSlot& slot = it->second;
  // The slot's own ScoresText remembers the list it formatted last, so each game needs its own.
  writer_->Write(GameScores::KeyOf(id), slot.text.Of(slot.scores));
}

int UserProgress::GetSetting(const std::string& key, int fallback) const {
  const auto stored = writer_->Read(key);
  const auto* number = stored ? std::get_if<std::int64_t>(&*stored) : nullptr;
  // The store keeps 64 bits: with a 32-bit int, 3000000000 gives the fallback instead of a wrapped
  // number. A missing value and a text do the same.
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    return fallback;
  return static_cast<int>(*number);
}

void UserProgress::SetSetting(const std::string& key, int value) {
  // The cast picks the integer form of the value, the one GetSetting looks for.
  writer_->Write(key, engine::PreferenceValue{static_cast<std::int64_t>(value)});
}

void UserProgress::SaveAndAnnounce() {
  Save();
  ProgressUpdate.Raise();
}

nlohmann::ordered_json UserProgress::ToJson() const {
  nlohmann::ordered_json entries = nlohmann::ordered_json::array();
  for (const auto& entry : purchaseInProgress_) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["item"] = entry.item;
    json["value"] = entry.value;
    entries.push_back(std::move(json));
  }
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  // ordered_json keeps members in the order they are added, so moving these lines changes the
  // stored text.
  json["coins"] = coins_;
  json["purchasedItems"] = purchasedItems_;
  json["purchaseInProgress"] = std::move(entries);
  json["currentGameId"] = currentGameId_;
  json["currentThemeId"] = currentThemeId_;
  return json;
}

void UserProgress::FromJson(JsonReader& reader) {
  reader.Read("coins", coins_);
  if (coins_ < 0) {
    // Reported before the correction, because the message quotes the old value.
    reader.Mended("coins", "was " + std::to_string(coins_) + ", made 0");
    coins_ = 0;
  }
  reader.Read("purchasedItems", purchasedItems_);
  // A present list replaces the one the record holds as a whole; of its
  // entries, those that read whole are kept.
  if (reader.Has("purchaseInProgress")) {
    std::vector<PurchaseProgress> entries;
    const bool list = reader.ReadObjects("purchaseInProgress", [&](JsonReader& element) {
      // Comparing the problem count around the read of "item" alone decides whether the entry is
      // kept. A bad value does not drop it: item A with value -3 stays as A with 0.
      const int before = element.ProblemCount();
      PurchaseProgress entry;
      element.Read("item", entry.item);
      const bool named = element.ProblemCount() == before;
      element.Read("value", entry.value);
      if (entry.value < 0) {
        element.Mended("value", "was " + std::to_string(entry.value) + ", made 0");
        entry.value = 0;
      }
      if (named) entries.push_back(std::move(entry));
    });
    // The new entries are swapped in at the end, so when ReadObjects returns false the list held
    // before remains.
    if (list) purchaseInProgress_ = std::move(entries);
  }
  reader.Read("currentGameId", currentGameId_);
  reader.Read("currentThemeId", currentThemeId_);
}

}  // namespace numbricks
