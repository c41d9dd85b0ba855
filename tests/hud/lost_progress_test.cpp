/*
 * Checks the sentence DescribeLoss makes from what a store reports: the gaps in its key order and
 * the keys it kept. A part counts as lost when its key lies in a gap and is not among the kept
 * keys. KeyGap::Holds, tested on its own below, answers the first half of that.
 */
#include "hud/lost_progress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace numbricks {
namespace {

using engine::KeyGap;
using engine::LostValues;

// The sentence names lost parts in this order. The two HowToSeen keys share their words, which are
// said once even if both are lost.
const std::vector<SavedPart> kParts = {
    {"UserProgress", "your coins and purchases"}, {"Lines", "the Lines board and best"},
    {"TapMerge", "the Tap Merge board and best"}, {"Sfx", "the sound setting"},
    {"HowToSeen.Lines", "which how-tos were seen"}, {"HowToSeen.TapMerge", "which how-tos were seen"},
};

struct Case {
  const char* what;
  std::optional<LostValues> losses;
  std::string said;
};

TEST(LostProgress, NamesThePartsInTheGapsThatWereNotKeptAndNothingElse) {
  // The gap from TapMerge to Z holds only UserProgress, as TapMerge is its bound and the other
  // keys sort before it. With every part lost there are five different wordings: two are named and
  // the rest become "3 more".
  const Case cases[] = {
      {"a store that cannot tell", std::nullopt, ""},
      {"no gap at all", LostValues{{}, {"Lines", "UserProgress"}}, "Everything was kept"},
      {"a gap where only a kept key sits", LostValues{{{"K", "M"}}, {"Lines"}}, "Everything was kept"},
      {"a gap round one part", LostValues{{{"TapMerge", "Z"}}, {"TapMerge"}}, "Lost: your coins and purchases"},
      {"two parts", LostValues{{{std::nullopt, "M"}}, {"Sfx"}}, "Lost: the Lines board and best and which how-tos were seen"},
      {"one of two keys of the same words kept", LostValues{{KeyGap{}}, {"Lines", "HowToSeen.Lines", "UserProgress"}},
       "Lost: the Tap Merge board and best, the sound setting and which how-tos were seen"},
      {"more parts than the line names", LostValues{{KeyGap{}}, {"Other"}},
       "Lost: your coins and purchases, the Lines board and best and 3 more"},
      {"nothing read", LostValues{{KeyGap{}}, {}}, "None of the saved progress could be read"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeLoss(c.losses, kParts), c.said) << c.what;
}

TEST(LostProgress, AGapIsOpenAtItsBoundsAndFollowsTheStoresByteOrder) {
  const KeyGap gap{"Lines", "Sfx"};
  EXPECT_FALSE(gap.Holds("Lines"));
  // A key sorts after its own prefix, so this one falls just inside the lower bound.
  EXPECT_TRUE(gap.Holds("LinesHexagonal"));
  EXPECT_TRUE(gap.Holds("Record1000"));
  EXPECT_FALSE(gap.Holds("Sfx"));
  EXPECT_FALSE(gap.Holds("lines")) << "lower case sorts after every capital";
  EXPECT_TRUE((KeyGap{std::nullopt, "B"}.Holds("A")));
  // As a signed char 0xC3 would be negative and sort below 0x7F; unsigned it is 195 against 127.
  EXPECT_TRUE((KeyGap{"\x7f", std::nullopt}.Holds("\xc3\xa9"))) << "bytes compare as unsigned, as the store sorts";
}

}  // namespace
}  // namespace numbricks
