#pragma once
// Keeps the save folder in the browser's persistent storage. The page mounts
// the folder and reads it back before the game starts (storage.js); the game
// calls Persist after every frame, and a frame that committed a write sends
// the folder's changes to the browser, so closing or reloading the page at
// any moment keeps every finished move.

#include <cstdint>
#include <filesystem>
#include <functional>
#include "engine/core/write_outcome.h"

namespace engine::browser {

class SaveSync {
 public:
  // beforeSending runs when the folder changed, before it is sent (the store
  // tidies its files for the copy there).
  explicit SaveSync(std::filesystem::path folder, std::function<void()> beforeSending = {});

  // Sends the folder's changes on when a file in it changed since the last
  // call; a look at a few file sizes and times otherwise.
  void Persist();
  // Why the browser keeps nothing between visits: DiskFull when its quota
  // is full, NotKept when it refuses storage (private mode, storage
  // blocked), Written while it keeps the saves.
  static WriteOutcome Problem();

 private:
  std::uint64_t Signature() const;

  std::filesystem::path folder_;
  std::function<void()> beforeSending_;
  std::uint64_t sent_ = 0;
};

}  // namespace engine::browser
