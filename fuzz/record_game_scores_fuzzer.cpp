// A game's scores, read as the game reads them beside its record. Promises:
// the reader never crashes and always gives scores to count on; an
// unreadable or mended text is kept under a backup key; what it reads keeps
// at most the ten best, best first, and no count below zero; and the scores
// write a text that reads back to the same scores, cleanly.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "fuzz_checks.h"
#include "progress/game_scores.h"
#include "progress/record_text.h"
#include "progress/user_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using numbricks::GameScores;
  using Kind = numbricks::RecordTextResult::Kind;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string key = GameScores::KeyOf("Game");
  engine::MemoryPreferences prefs;
  engine::Log log;
  log.SetEcho(false);
  prefs.SetString(key, text);
  auto progress = numbricks::UserProgress::Load(prefs, log);
  const GameScores* scores = progress->Scores("Game");
  fuzz::Check(scores != nullptr, "a store that reads always gives scores");
  for (const auto& line : log.Recent()) fuzz::Check(fuzz::PrintsSafely(line.text), "log lines print safely", line.text);

  GameScores direct;
  const Kind kind = numbricks::ReadRecordText(text, direct).kind;
  if (kind == Kind::Unreadable || kind == Kind::Mended)
    fuzz::Check(prefs.GetString(key + ".corrupt", "<none>") == text, "a damaged value is kept under a backup key", text);

  const auto& best = scores->Best();
  fuzz::Check(best.size() <= GameScores::kKept, "at most the ten best are kept", text);
  for (std::size_t i = 1; i < best.size(); ++i)
    fuzz::Check(best[i - 1].score >= best[i].score, "the best come first", text);
  fuzz::Check(scores->Played() >= 0 && scores->Moves() >= 0 && scores->MovesThisGame() >= 0 &&
                  scores->LargestThisGame() >= 0,
              "no count below zero", text);

  progress->SaveScores("Game");
  const std::string written = prefs.GetString(key, "<none>");
  fuzz::Check(written == scores->ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
              "the text saved is the stored form", written);
  GameScores again;
  const auto result = numbricks::ReadRecordText(written, again);
  fuzz::Check(result.kind == Kind::Read, "written scores read cleanly", written + "\n" + result.problem);
  fuzz::Check(again.ToJson() == scores->ToJson(), "written scores read back the same", written);
  return 0;
}
