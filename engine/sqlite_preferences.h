#pragma once
// The preferences store on disk: one SQLite database file in the data
// directory, one row per key.
//
// Every write is one transaction (SetMany one for all its entries) and is
// durable once it returns, even if the process is killed right after. Opening
// throws std::runtime_error with a message naming the file; after that no
// operation throws: a failed read reads as an absent key, a failed write
// leaves the stored value as it was, and both are reported as error lines.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferences final : public PreferencesStore {
 public:
  using ErrorSink = std::function<void(const std::string& message)>;

  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens (creating when missing) the database kFileName inside dataDir.
  // Errors go to onError; by default to the current runtime's log, or to
  // standard error when there is no runtime.
  explicit SqlitePreferences(const std::filesystem::path& dataDir, ErrorSink onError = {});
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;
  ~SqlitePreferences() override;

  std::optional<PreferenceValue> Get(const std::string& key) const override;
  void Set(const std::string& key, const PreferenceValue& value) override;
  void Delete(const std::string& key) override;
  std::map<std::string, PreferenceValue> All() const override;
  void SetMany(const std::map<std::string, PreferenceValue>& entries) override;

  const std::filesystem::path& FilePath() const { return path_; }

 private:
  void Open();
  void Close() noexcept;
  sqlite3_stmt* Prepare(const char* sql);
  std::string Execute(const char* sql);
  // Binds key and value to the upsert statement and runs it; false on failure.
  bool Upsert(const std::string& key, const PreferenceValue& value);
  std::optional<PreferenceValue> ReadValue(sqlite3_stmt* statement, int column, const std::string& key) const;
  void Report(const std::string& what) const;

  std::filesystem::path path_;
  ErrorSink onError_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace engine
