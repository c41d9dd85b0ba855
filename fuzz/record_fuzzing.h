#pragma once
// Fuzzing the reader of one saved game record: the text goes into a store
// under a game id, and the progress record reads it the way a starting game
// asks for it. Promises: the reader never crashes; an unreadable text reads
// as no record and is kept under a backup key; a text with members that are
// refused or mended is kept under a backup key too; a record that reads
// writes a text that reads back to the same record, clean once it has been
// mended once (so a saved game never turns unreadable at the next start).

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "fuzz_checks.h"
#include "progress/record_text.h"
#include "progress/user_progress.h"

namespace fuzz {

template <class Record>
void ReadGameRecord(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::MemoryPreferences prefs;
  engine::Log log;
  log.SetEcho(false);
  prefs.SetString("Game", text);
  auto progress = numbricks::UserProgress::Load(prefs, log);

  auto record = progress->GetGameState<Record>("Game");
  for (const auto& line : log.Recent()) Check(PrintsSafely(line.text), "log lines print safely", line.text);
  if (!record) {
    const bool kept = text.empty() || prefs.GetString("Game.corrupt", "<none>") == text;
    Check(kept, "an unreadable record is kept under a backup key", text);
    return;
  }
  Record direct;
  if (numbricks::ReadRecordText(text, direct).kind == numbricks::RecordTextResult::Kind::Mended)
    Check(prefs.GetString("Game.corrupt", "<none>") == text, "a mended record is kept under a backup key", text);
  // A best below the score is mended on reading, but a text without a best
  // reads as best 0: such a record is mended once more, then it is stable.
  std::string written = record->ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  Record again;
  auto result = numbricks::ReadRecordText(written, again);
  if (result.kind == numbricks::RecordTextResult::Kind::Mended) {
    written = again.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Record third;
    result = numbricks::ReadRecordText(written, third);
    Check(result.kind == numbricks::RecordTextResult::Kind::Read, "a mended record writes a clean text",
          written + "\n" + result.problem);
    Check(third.ToJson() == again.ToJson(), "a mended record reads back the same", written);
    return;
  }
  Check(result.kind == numbricks::RecordTextResult::Kind::Read, "a record that read writes a readable text",
        written + "\n" + result.problem);
  Check(again.ToJson() == record->ToJson(), "a written record reads back the same", written);
}

}  // namespace fuzz
