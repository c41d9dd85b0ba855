// Reading the ad settings: the shipped file, defaults for what is missing,
// one clear error per bad member, and a broken file that switches ads off.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/ads/ad_settings.h"
#include "engine/core/log.h"
#include "support/scoped_temp_dir.h"

namespace {

using engine::AdSettings;
using engine::ParseAdSettings;

// Feeds the settings reader real files and literal JSON, and checks both the settings it returns
// and what it logs. Two outcomes are kept apart: a bad member costs its own value and one error
// line, while a text or file that cannot be read as settings turns ads off as a whole. Each case
// uses a fresh log with its echo off, so the lines found there belong to that case.
TEST(AdSettings, TheShippedFileReadsWithoutErrorsAndNamesHouseUnits) {
  // Climbs from tests/engine/ads to the root that holds content. Starting at the source file makes
  // the test independent of the working directory as long as the compiler was given an absolute
  // path.
  const auto shipped = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "content" / "ads.json";
  engine::Log log;
  log.SetEcho(false);
  const AdSettings settings = engine::LoadAdSettings(shipped, log);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Recent().empty()) << log.Recent().front().text;
  EXPECT_TRUE(settings.enabled);
  EXPECT_EQ(settings.bannerUnitId, "house-banner");
  EXPECT_EQ(settings.interstitialUnitId, "house-interstitial");
  EXPECT_EQ(settings.rewardedUnitId, "house-rewarded");
  EXPECT_EQ(settings.rewardedPlacement, "rewardedVideo");
  EXPECT_EQ(settings.placements, (std::vector<std::string>{"video", "rewardedVideo", "banner"}));
  EXPECT_EQ(settings.houseAdTitle, "Numbricks");
  EXPECT_FALSE(settings.houseAdPitch.empty()) << "the house ad has its copy";
}

TEST(AdSettings, EveryMemberIsRead) {
  engine::Log log;
  log.SetEcho(false);
  const AdSettings s = ParseAdSettings(R"({"enabled": false, "loadDelaySeconds": 0, "interstitialSeconds": 4.5,
      "rewardedSeconds": 20, "interstitialCloseDelaySeconds": 0,
      "units": {"banner": "b", "interstitial": "i", "rewarded": "r"},
      "placements": ["p"], "rewardedPlacement": "p", "houseAd": {"title": "T", "pitch": "P"}})",
                                       log);
  EXPECT_TRUE(log.Recent().empty());
  EXPECT_FALSE(s.enabled);
  EXPECT_EQ(s.loadDelaySeconds, 0);
  EXPECT_EQ(s.interstitialSeconds, 4.5);
  EXPECT_EQ(s.rewardedSeconds, 20);
  EXPECT_EQ(s.interstitialCloseDelaySeconds, 0);
  // Joining the three ids checks them together and catches a mix-up: banner and interstitial
  // swapped would read "ibr".
  EXPECT_EQ(s.bannerUnitId + s.interstitialUnitId + s.rewardedUnitId, "bir");
  EXPECT_EQ(s.placements, std::vector<std::string>{"p"});
  EXPECT_EQ(s.rewardedPlacement, "p");
  EXPECT_EQ(s.houseAdTitle + s.houseAdPitch, "TP");
}

TEST(AdSettings, AnEmptyObjectGivesTheDefaultsWithoutUnitIds) {
  engine::Log log;
  log.SetEcho(false);
  // Compares the whole struct, so a default that differs in any compared member shows up here.
  EXPECT_EQ(ParseAdSettings("{}", log), AdSettings{});
  EXPECT_TRUE(log.Recent().empty());
  EXPECT_TRUE(AdSettings{}.bannerUnitId.empty()) << "unit ids come from the settings file only";
}

TEST(AdSettings, ABadMemberKeepsItsDefaultAndIsNamedInOneErrorLine) {
  struct Case {
    const char* text;
    const char* named;
  };
  // The limits differ by member: a load delay may be zero but not negative, while a rewarded ad's
  // length must be above zero. One wrong entry in placements discards the whole list, "video"
  // included, and a misspelt name is reported instead of passed over.
  const Case cases[] = {
      {R"({"enabled": "yes"})", "\"enabled\" is not true or false"},
      {R"({"loadDelaySeconds": -1})", "\"loadDelaySeconds\" is negative"},
      {R"({"rewardedSeconds": 0})", "\"rewardedSeconds\" is not positive"},
      {R"({"interstitialSeconds": "5"})", "\"interstitialSeconds\" is not a number"},
      {R"({"units": "house"})", "\"units\" is not an object"},
      {R"({"units": {"rewarded": 7}})", "\"units.rewarded\" is not a string"},
      {R"({"placements": ["video", 3]})", "\"placements\" is not a list of names"},
      {R"({"rewardedPlacment": "x"})", "unknown member \"rewardedPlacment\""},
      {R"({"houseAd": "Play!"})", "\"houseAd\" is not an object"},
      {R"({"houseAd": {"pitch": ["a", "b"]}})", "\"houseAd.pitch\" is not a string"},
  };
  for (const auto& c : cases) {
    engine::Log log;
    log.SetEcho(false);
    EXPECT_EQ(ParseAdSettings(c.text, log, "ads.json"), AdSettings{}) << c.text;
    // Has to be an ASSERT, because the checks below call front() and need a line to be there.
    ASSERT_EQ(log.Recent().size(), 1u) << c.text;
    EXPECT_EQ(log.Recent().front().level, engine::Log::Level::Error);
    EXPECT_NE(log.Recent().front().text.find(c.named), std::string::npos) << log.Recent().front().text;
    EXPECT_EQ(log.Recent().front().text.rfind("ads.json: ", 0), 0u) << "the line names its source";
  }
}

TEST(AdSettings, TextThatIsNoSettingsObjectSwitchesAdsOff) {
  // Nothing at all, an object cut short, and two valid JSON values that are not objects: all four
  // must end the same way.
  for (const char* text : {"", "{\"enabled\": tru", "[1, 2]", "\"ads\""}) {
    engine::Log log;
    log.SetEcho(false);
    EXPECT_FALSE(ParseAdSettings(text, log).enabled) << text;
    EXPECT_TRUE(log.Contains("ads are off")) << text;
  }
}

TEST(AdSettings, AFileThatIsNoRegularFileSwitchesAdsOffAtOnce) {
  testing_support::ScopedTempDir dir;
  const auto fifo = dir.Path() / "ads.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Reading /dev/zero would never come to an end, and opening a fifo that has no writer blocks.
  // The kind of file must therefore be checked before it is opened, or this test hangs instead of
  // failing.
  for (const std::filesystem::path& path : {std::filesystem::path("/dev/zero"), fifo, dir.Path()}) {
    engine::Log log;
    log.SetEcho(false);
    EXPECT_FALSE(engine::LoadAdSettings(path, log).enabled);
    EXPECT_TRUE(log.Contains(path.string() + ": refused (not a regular file); ads are off")) << path;
  }
}

TEST(AdSettings, AMissingFileSwitchesAdsOffAndNamesThePath) {
  testing_support::ScopedTempDir dir;
  engine::Log log;
  log.SetEcho(false);
  const auto path = dir.Path() / "ads.json";
  EXPECT_FALSE(engine::LoadAdSettings(path, log).enabled);
  EXPECT_TRUE(log.Contains(path.string() + ": cannot be read; ads are off"));

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load. The same path now reads well, which ties the earlier refusal to the missing file.
  std::ofstream(path) << R"({"units": {"banner": "from-file"}})";
  EXPECT_EQ(engine::LoadAdSettings(path, log).bannerUnitId, "from-file");
}

}  // namespace
