// `cmake --install` into a prefix of its own: the tree holds the game and
// everything a desktop reads, and the installed game, moved elsewhere and
// started from a directory outside the build tree, finds its shipped files
// from its own location.

#include <gtest/gtest.h>

#include "packaging/packaging_support.h"

namespace packaging {
namespace {

namespace fs = std::filesystem;

class InstallPrefixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ShippedBuild()) GTEST_SKIP() << kNotShipped;
  }

  e2e::RunResult Play(const fs::path& binary, const std::string& script) {
    e2e::WriteText(work_.Path() / "script.txt", script);
    return RunTool({binary.string(), "--data-dir", (work_.Path() / "data").string(), "--script", "script.txt"},
                   {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"},
                    {"NUMBRICKS_AD_SETTINGS", std::nullopt}, {"NUMBRICKS_DATA_DIR", std::nullopt}},
                   work_.Path());
  }

  e2e::TempDir prefixes_;
  e2e::TempDir work_;  // the working directory: outside the build tree
};

TEST_F(InstallPrefixTest, AnInstalledTreeMovedElsewhereFindsItsDataAndPlays) {
  const fs::path installed = prefixes_.Path() / "installed";
  const auto install = RunTool({NUMBRICKS_CMAKE, "--install", NUMBRICKS_BUILD_DIR, "--prefix", installed.string()});
  ASSERT_EQ(install.exitStatus, 0) << e2e::Describe(install);

  std::vector<std::string> expected = {"bin/numbricks",
                                       "share/numbricks/ads.json",
                                       "share/numbricks/window-icon.bmp",
                                       "share/applications/" NUMBRICKS_APP_ID ".desktop",
                                       "share/metainfo/" NUMBRICKS_APP_ID ".metainfo.xml",
                                       "share/man/man6/numbricks.6.gz"};
  for (int size : {NUMBRICKS_ICON_SIZES}) {
    const std::string box = std::to_string(size) + "x" + std::to_string(size);
    expected.push_back("share/icons/hicolor/" + box + "/apps/" NUMBRICKS_APP_ID ".png");
  }
  for (const std::string& file : expected) EXPECT_TRUE(fs::is_regular_file(installed / file)) << file;

  // Wherever the tree is unpacked: nothing in it may point back at the prefix.
  const fs::path moved = prefixes_.Path() / "moved-elsewhere";
  fs::rename(installed, moved);
  const auto played = Play(moved / "bin" / "numbricks", "wait 0.5\nshot shot.png\nquit\n");
  EXPECT_EQ(played.exitStatus, 0) << e2e::Describe(played);
  EXPECT_EQ(played.err.find("error"), std::string::npos) << "the ad settings and the window icon load:\n"
                                                          << played.err;
  std::string error;
  const auto shot = e2e::LoadPng(work_.Path() / "shot.png", error);
  ASSERT_TRUE(shot) << error << "\n(a relative path of the script lands in the working directory)";
  EXPECT_GT(shot->DistinctColours(), 20u);

  // The settings it read are the installed ones: a member they do not know
  // is reported with the installed file's path.
  const fs::path settings = moved / "share" / "numbricks" / "ads.json";
  std::string text = ReadText(settings);
  text.insert(text.find('{') + 1, "\"installedMarker\": 1,");
  e2e::WriteText(settings, text);
  const auto marked = Play(moved / "bin" / "numbricks", "quit\n");
  EXPECT_EQ(marked.exitStatus, 0) << e2e::Describe(marked);
  EXPECT_NE(marked.err.find(settings.lexically_normal().string()), std::string::npos) << marked.err;
  EXPECT_NE(marked.err.find("installedMarker"), std::string::npos) << marked.err;
}

}  // namespace
}  // namespace packaging
