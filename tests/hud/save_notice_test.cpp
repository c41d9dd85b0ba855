/*
 * Runs the save notice against a store whose write outcome the test chooses. A coin change makes
 * the progress record save, the outcome reaches the notice, and its text and visibility follow at
 * once, with no frame between. A repaired save file gives a second message, which lasts a set time
 * and gives way to a refused save. Load has to come before the notice is read, as it builds the
 * scene that holds it.
 */
#include "hud/save_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "content/save_notice_view.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "progress/user_progress.h"
#include "support/refusing_store.h"
#include "support/scene_runner.h"

namespace numbricks {
namespace {

using engine::WriteOutcome;

class SaveNoticeTest : public ::testing::Test {
 protected:
  SaveNoticeTest() {
    runtime.GetLog().SetEcho(false);
    content::RegisterContent(runtime);
    runtime.RegisterScene("Notice", [](engine::Scene& scene) { content::BuildSaveNotice(scene); });
  }

  void Load() {
    runtime.LoadScene("Notice");
    driver.Step();
  }
  // Looked up on every call, because each Load replaces the scene and a kept reference would point
  // at the old notice. It must not be called before the first Load.
  SaveNotice& notice() { return *testing_support::FindComponent<SaveNotice>(runtime.ActiveScene()); }
  bool Shown() { return notice().content->ActiveInHierarchy(); }
  std::string Lines() { return notice().title->text + " / " + notice().reason->text; }

  testing_support::RefusingStore store;
  engine::Runtime runtime{store};
  engine::HeadlessDriver driver{runtime};
};

TEST_F(SaveNoticeTest, ShowsWhileSavesAreRefusedSaysWhyAndGoesWhenASaveLands) {
  Load();
  auto& progress = UserProgress::Current(runtime);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(notice().Text(), "");

  store.refuse = WriteOutcome::DiskFull;
  progress.SetCoins(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(notice().Text(), "Progress is not being saved: the disk is full");
  // The two labels each start with a capital, while Text() joins them with a colon and carries on
  // in lower case.
  EXPECT_EQ(Lines(), "Progress is not being saved / The disk is full");

  // The notice is already up here, so a new reason has to replace the old one without a successful
  // save in between.
  store.refuse = WriteOutcome::Busy;
  progress.SetCoins(2);
  EXPECT_EQ(notice().Text(), "Progress is not being saved: another program is using the save file");

  // The notice follows the progress record, not the scene: a new scene
  // still shows it while saving fails.
  Load();
  EXPECT_TRUE(Shown());

  store.refuse = WriteOutcome::Written;
  progress.SetCoins(3);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(notice().Text(), "");
}

TEST_F(SaveNoticeTest, ARepairedSaveFileIsToldOnceForAFewSeconds) {
  // Set before the load: the notice must appear without any save having been tried.
  store.recovered = true;
  Load();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Lines(), "Some progress may have been lost / The save file was damaged and has been repaired");

  // A refused save takes over the notice, and gives it back once saving works.
  store.refuse = WriteOutcome::ReadOnly;
  UserProgress::Current(runtime).SetCoins(1);
  EXPECT_EQ(notice().Text(), "Progress is not being saved: the save file is read-only");
  store.refuse = WriteOutcome::Written;
  UserProgress::Current(runtime).SetCoins(2);
  EXPECT_EQ(notice().Text(), "Some progress may have been lost: The save file was damaged and has been repaired");

  // Waits half a second past the notice's own duration, so the test keeps working if that duration
  // changes.
  driver.RunFor(notice().recoveredSeconds + 0.5f);
  EXPECT_FALSE(Shown());
  Load();  // a reload does not tell it again
  EXPECT_FALSE(Shown());
}

TEST_F(SaveNoticeTest, TakesNoTaps) {
  store.refuse = WriteOutcome::DiskFull;
  Load();
  UserProgress::Current(runtime).SetCoins(1);
  ASSERT_TRUE(Shown());
  const auto graphics = notice().content->GetComponentsInChildren<engine::ui::Graphic>();
  // Without a minimum count, an empty list would pass the loop below without checking anything.
  EXPECT_GE(graphics.size(), 3u);
  for (const auto* graphic : graphics) EXPECT_FALSE(graphic->raycastTarget) << graphic->gameObject().Name();
}

}  // namespace
}  // namespace numbricks
