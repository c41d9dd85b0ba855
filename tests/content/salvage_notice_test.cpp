// What the save notice says a repaired save file could not keep: over every
// damage of the damage table, the parts of the progress whose rows were on
// the pages lost are named, and none that was kept, nor one that was never
// saved (unless rows were lost right where it would sit); on screen, the
// third line of the notice.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "content/content.h"
#include "content/game_catalogue.h"
#include "content/save_notice_view.h"
#include "content/saved_parts.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/storage/sqlite_preferences.h"
#include "hud/save_notice.h"
#include "progress/user_progress.h"
#include "support/scene_runner.h"
#include "support/scoped_temp_dir.h"
#include "support/store_damage.h"

namespace numbricks {
namespace {

using testing_support::ScopedTempDir;
using testing_support::StoreRowMap;

constexpr std::size_t kPage = 4096;

// A long-played store of a player who never played the block game, never
// finished a game (no scores) and never touched the motion setting.
StoreRowMap PlayedWithoutBlocks() {
  StoreRowMap rows = testing_support::PlayedStoreRows();
  for (const char* never : {"Blocks", "HowToSeen.Blocks", "ReducedMotion"}) rows.erase(never);
  return rows;
}

// Whether a row of rows that is not among kept lies strictly between the
// kept rows nearest to key: only then may a key never saved read as lost.
bool LostRowBeside(const std::string& key, const StoreRowMap& rows, const StoreRowMap& kept) {
  std::optional<std::string> below, above;
  for (const auto& [k, value] : kept) {
    if (k < key) below = k;
    if (key < k && !above) above = k;
  }
  for (const auto& [k, value] : rows)
    if (!kept.contains(k) && (!below || *below < k) && (!above || k < *above)) return true;
  return false;
}

TEST(SalvageNotice, EveryDamageNamesThePartsItLostAndNoneItKeptOrNeverHad) {
  ScopedTempDir made, other;
  const StoreRowMap rows = PlayedWithoutBlocks();
  const auto intact = testing_support::MakeStoreFiles(made.Path(), rows);
  const auto pages = static_cast<std::uint32_t>(intact.file.size() / kPage);
  ASSERT_GE(pages, 5u) << "the rows should spread over several pages";
  const auto parts = content::SavedParts(content::ShippedGames());

  for (const auto& damage : testing_support::EveryDamage(pages, testing_support::ForeignLog(other.Path()))) {
    SCOPED_TRACE(damage.name);
    ScopedTempDir dir;
    testing_support::WriteDamagedStore(dir.Path(), intact, damage);
    engine::SqlitePreferences prefs(dir.Path(), [](const std::string&) {});
    const auto losses = prefs.Losses();
    ASSERT_TRUE(losses) << "a repaired store tells what it lost";
    const StoreRowMap readable = testing_support::ReadableRows(intact.file, damage.lostPages);
    for (const SavedPart& part : parts) {
      SCOPED_TRACE(part.key);
      const bool named = losses->MayHaveLost(part.key);
      if (readable.contains(part.key)) {
        EXPECT_FALSE(named) << "kept, yet named lost";
      } else if (rows.contains(part.key)) {
        EXPECT_TRUE(named) << "lost, yet not named";
      } else if (named) {
        EXPECT_TRUE(LostRowBeside(part.key, rows, readable)) << "never saved, and nothing was lost near it";
      }
    }
  }
}

// The notice of a game started on a store damaged as damage does.
class SalvageNoticeOnScreen : public ::testing::Test {
 protected:
  // The notice's first line and its third.
  struct Told {
    std::string title, lost;
  };

  Told NoticeAfter(const std::function<void(testing_support::StoreFiles&)>& damage) {
    ScopedTempDir made;
    auto files = testing_support::MakeStoreFiles(made.Path(), PlayedWithoutBlocks());
    damage(files);
    testing_support::WriteStoreFiles(dir.Path(), files);
    engine::SqlitePreferences prefs(dir.Path(), [](const std::string&) {});
    engine::Runtime runtime(prefs);
    runtime.GetLog().SetEcho(false);
    content::RegisterContent(runtime);
    runtime.RegisterScene("Notice", [](engine::Scene& scene) { content::BuildSaveNotice(scene); });
    engine::HeadlessDriver driver(runtime);
    runtime.LoadScene("Notice");
    driver.Step();
    auto& notice = *testing_support::FindComponent<SaveNotice>(runtime.ActiveScene());
    EXPECT_TRUE(notice.content->ActiveInHierarchy());
    EXPECT_EQ(notice.reason->text, "The save file was damaged and has been repaired");
    EXPECT_TRUE(notice.detail->gameObject().ActiveInHierarchy()) << "the third line shows";
    EXPECT_EQ(notice.Text(),
              notice.title->text + ": The save file was damaged and has been repaired. " + notice.detail->text);
    return {notice.title->text, notice.detail->text};
  }

  ScopedTempDir dir;
};

TEST_F(SalvageNoticeOnScreen, SaysWhatWasLostInThePlayersWords) {
  // The progress record's page of the store: the coins and purchases go
  // with it, and the never played block game is not named.
  ScopedTempDir probe;
  const auto intact = testing_support::MakeStoreFiles(probe.Path(), PlayedWithoutBlocks());
  std::uint32_t progressPage = 0;
  for (std::uint32_t page = 2; page <= intact.file.size() / kPage && !progressPage; ++page)
    if (!testing_support::ReadableRows(intact.file, {page}).contains(UserProgress::kKey)) progressPage = page;
  ASSERT_NE(progressPage, 0u);

  const auto [title, lost] = NoticeAfter([progressPage](testing_support::StoreFiles& f) {
    std::fill(f.file.begin() + (progressPage - 1) * kPage, f.file.begin() + progressPage * kPage, 0x5a);
  });
  EXPECT_EQ(title, "Some progress may have been lost");
  EXPECT_EQ(lost.rfind("Lost: ", 0), 0u) << lost;
  EXPECT_NE(lost.find("your coins and purchases"), std::string::npos) << lost;
  EXPECT_EQ(lost.find("Blocks"), std::string::npos) << lost;
}

TEST_F(SalvageNoticeOnScreen, SaysEverythingWasKeptWhenNoPartWasLost) {
  const auto [title, lost] =
      NoticeAfter([](testing_support::StoreFiles& f) { std::fill(f.file.begin(), f.file.begin() + 100, 0); });
  EXPECT_EQ(title, "Your progress is safe") << "no loss is announced that the next line denies";
  EXPECT_EQ(lost, "Everything was kept");
}

TEST_F(SalvageNoticeOnScreen, SaysSoWhenNothingCouldBeRead) {
  const auto [title, lost] = NoticeAfter([](testing_support::StoreFiles& f) { f.file.resize(kPage); });
  EXPECT_EQ(title, "Some progress may have been lost");
  EXPECT_EQ(lost, "None of the saved progress could be read");
}

}  // namespace
}  // namespace numbricks
