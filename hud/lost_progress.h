#pragma once
// What the player is told a repaired save file could not keep, in the
// player's words: the parts of the progress (the coins and purchases, a
// game's board, a setting) whose saved value may have been on a page that
// was lost, "Everything was kept" when none was, or that nothing at all
// could be read.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/lost_values.h"

namespace numbricks {

// A part of the progress as the player knows it and the key it is saved
// under; parts of several keys share their words.
struct SavedPart {
  std::string key;
  std::string words;  // "the Lines board and best"
};

inline constexpr const char* kEverythingKept = "Everything was kept";
inline constexpr const char* kNothingKept = "None of the saved progress could be read";

// The line that says what was lost: "Lost: your coins and purchases, the
// Lines board and best". Empty when the store cannot tell.
std::string DescribeLoss(const std::optional<engine::LostValues>& losses, const std::vector<SavedPart>& parts);

}  // namespace numbricks
