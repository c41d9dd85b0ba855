#include "hud/lost_progress.h"

#include <algorithm>

namespace numbricks {

namespace {

// Parts named one by one before the rest are only counted: the notice is
// one line over the banner.
constexpr std::size_t kMostNamed = 3;

std::string Listed(const std::vector<std::string>& words) {
  std::string line;
  const std::size_t named = words.size() > kMostNamed ? kMostNamed - 1 : words.size();
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) line += i + 1 == words.size() ? " and " : ", ";
    line += words[i];
  }
  if (named < words.size()) line += " and " + std::to_string(words.size() - named) + " more";
  return line;
}

}  // namespace

std::string DescribeLoss(const std::optional<engine::LostValues>& losses, const std::vector<SavedPart>& parts) {
  if (!losses) return {};
  if (losses->Everything()) return kNothingKept;
  std::vector<std::string> lost;
  for (const SavedPart& part : parts) {
    if (!losses->MayHaveLost(part.key)) continue;
    if (std::find(lost.begin(), lost.end(), part.words) == lost.end()) lost.push_back(part.words);
  }
  if (lost.empty()) return kEverythingKept;
  return "Lost: " + Listed(lost);
}

}  // namespace numbricks
