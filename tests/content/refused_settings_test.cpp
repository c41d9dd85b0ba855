// The writes beside the records on a store that refuses them: the sound
// and reduced-motion switches, the mark of a how-to seen, the copy of a save that cannot be read.
// Each must be kept and told like a refused move (the notice says progress
// is not being saved), hold meanwhile as the player set it, and land with
// the next save once the store takes writes again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/content.h"
#include "content/how_to_panel.h"
#include "content/main_scene.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "hud/save_notice.h"
#include "hud/sfx_button.h"
#include "progress/reduced_motion.h"
#include "progress/user_progress.h"
#include "support/refusing_store.h"
#include "support/returning_player.h"

namespace numbricks::content {
namespace {

using engine::WriteOutcome;

// Drives the main scene headlessly over a store that can be told to refuse writes, and checks each
// refusal through the notice on screen, the value the game goes by and the key in the store. A
// test prepares the store while it still accepts writes, sets store.refuse, then acts by a tap or
// by loading the scene. It ends by setting refuse back to Written and calling SaveUnsaved, which
// must report Written, empty the notice and leave the value in the store.
constexpr const char* kDiskFull = "Progress is not being saved: the disk is full";

class RefusedSettingsTest : public ::testing::Test {
 protected:
  RefusedSettingsTest() {
    // Only the echo is turned off: the log still keeps its lines, and the last test searches them.
    runtime.GetLog().SetEcho(false);
    RegisterContent(runtime);
  }

  // A second call starts a new scene on the same runtime and store, so what was held in memory
  // carries over; it does not stand for a restart of the app.
  void Load() {
    runtime.LoadScene(kMainScene);
    driver.RunFor(0.5f);
  }
  void Tap(const char* name) {
    engine::GameObject* object = runtime.ActiveScene().FindActive(name);
    // A failed assertion here leaves only Tap, so the calling test still runs its remaining
    // checks.
    ASSERT_NE(object, nullptr) << name;
    driver.Click(*object);
    driver.RunFor(0.5f);
  }
  std::string Notice() {
    SaveNotice* found = nullptr;
    runtime.ActiveScene().Visit([&](engine::GameObject& o) {
      if (!found) found = o.GetComponent<SaveNotice>();
    });
    // This differs from the empty text of a cleared notice, so a scene without one cannot pass the
    // checks for "".
    return found ? found->Text() : "no notice in the scene";
  }
  bool HowToShown() {
    const engine::GameObject* panel = runtime.ActiveScene().FindActive("HowTo");
    return panel && panel->GetComponent<HowToPanel>() && runtime.ActiveScene().FindActive("GotIt");
  }

  // The order matters: the runtime is built on the store and the driver on the runtime, and they
  // are destroyed in reverse.
  testing_support::RefusingStore store;
  engine::Runtime runtime{store};
  engine::HeadlessDriver driver{runtime};
};

TEST_F(RefusedSettingsTest, TheSoundSwitchHoldsWhileRefusedAndLandsWithTheNextSave) {
  testing_support::MarkHowTosSeen(store);
  Load();
  ASSERT_TRUE(SfxButton::IsOn(runtime));
  store.refuse = WriteOutcome::DiskFull;
  Tap("Sound");
  EXPECT_EQ(Notice(), kDiskFull);
  EXPECT_FALSE(SfxButton::IsOn(runtime)) << "the switch holds as the player set it";
  EXPECT_FALSE(store.HasKey(SfxButton::kKey));
  Load();
  EXPECT_FALSE(SfxButton::IsOn(runtime)) << "and a new scene still starts muted";

  store.refuse = WriteOutcome::Written;
  EXPECT_EQ(UserProgress::Current(runtime).SaveUnsaved(), WriteOutcome::Written);
  EXPECT_EQ(Notice(), "");
  // The default of -1 tells a missing key from a stored 0, which means muted.
  EXPECT_EQ(store.GetInt(SfxButton::kKey, -1), 0);
}

TEST_F(RefusedSettingsTest, TheReducedMotionSwitchHoldsWhileRefusedAndLandsWithTheNextSave) {
  testing_support::MarkHowTosSeen(store);
  Load();
  ASSERT_FALSE(ReducedMotion::IsOn(runtime));
  store.refuse = WriteOutcome::DiskFull;
  // The motion switch is looked up among active objects, so the pause view has to be opened first.
  Tap("Pause");
  Tap("ReducedMotion");
  EXPECT_EQ(Notice(), kDiskFull);
  EXPECT_TRUE(ReducedMotion::IsOn(runtime)) << "the bricks move as the player set it";
  EXPECT_FALSE(store.HasKey(ReducedMotion::kKey));

  store.refuse = WriteOutcome::Written;
  EXPECT_EQ(UserProgress::Current(runtime).SaveUnsaved(), WriteOutcome::Written);
  EXPECT_EQ(Notice(), "");
  // Asked of the store this time, not the runtime, so a value held only in memory would not pass.
  EXPECT_TRUE(ReducedMotion::IsOn(store));
}

TEST_F(RefusedSettingsTest, AHowToSeenIsNotShownAgainWhileRefusedAndLandsWithTheNextSave) {
  // The how-tos are not marked as seen here, which makes this a first run.
  Load();
  ASSERT_TRUE(HowToShown()) << "a first run opens the how-to of the game shown";
  const std::string key = HowToPanel::SeenKey(UserProgress::Current(runtime).CurrentGameId());
  store.refuse = WriteOutcome::ReadOnly;
  Tap("GotIt");
  EXPECT_FALSE(HowToShown());
  EXPECT_EQ(Notice(), "Progress is not being saved: the save file is read-only");
  EXPECT_FALSE(store.HasKey(key));
  Load();
  EXPECT_FALSE(HowToShown()) << "a how-to once closed stays seen";

  store.refuse = WriteOutcome::Written;
  EXPECT_EQ(UserProgress::Current(runtime).SaveUnsaved(), WriteOutcome::Written);
  EXPECT_EQ(Notice(), "");
  EXPECT_EQ(store.GetInt(key, 0), 1);
}

TEST_F(RefusedSettingsTest, AnUnreadableSaveKeepsItsPlaceUntilItsCopyLands) {
  testing_support::MarkHowTosSeen(store);
  const std::string bad = "{\"score\": 12, \"field\": [1, 2";  // cut off mid-write
  store.SetString("Lines", bad);
  // Set after the bad record is seeded, which needs a working store, and before Load, during which
  // the record is read and its copy refused.
  store.refuse = WriteOutcome::DiskFull;
  Load();  // the square lines game opens first, meets the bad record and starts fresh
  EXPECT_EQ(Notice(), kDiskFull);
  EXPECT_EQ(store.GetString("Lines"), bad) << "the bad record is not written over before its copy lands";
  EXPECT_FALSE(store.HasKey("Lines.corrupt"));
  EXPECT_TRUE(runtime.GetLog().Contains("keeps a copy for 'Lines.corrupt' until saving works again"));

  store.refuse = WriteOutcome::Written;
  EXPECT_EQ(UserProgress::Current(runtime).SaveUnsaved(), WriteOutcome::Written);
  EXPECT_EQ(Notice(), "");
  EXPECT_EQ(store.GetString("Lines.corrupt"), bad);
}

}  // namespace
}  // namespace numbricks::content
