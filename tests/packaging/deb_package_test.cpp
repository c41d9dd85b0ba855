// The Debian package the build makes, unpacked into a directory of its own
// as dpkg would lay it out: it holds what a desktop needs, names the
// libraries it needs, and the game in it runs from there: its version, its
// help, a script that takes screenshots under a private X server, and a
// window that carries the desktop entry's class and the shipped icon.

#include <gtest/gtest.h>

#include <regex>

#include "packaging/packaging_support.h"
#include "packaging/window_probe.h"

namespace packaging {
namespace {

namespace fs = std::filesystem;

class DebPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ShippedBuild()) GTEST_SKIP() << kNotShipped;
    for (const auto& entry : fs::directory_iterator(NUMBRICKS_TEST_PACKAGE_DIR))
      if (entry.path().extension() == ".deb") packages_.push_back(entry.path());
    ASSERT_EQ(packages_.size(), 1u) << "the package test's setup builds one package into " NUMBRICKS_TEST_PACKAGE_DIR;
    const auto unpacked = RunTool({"dpkg-deb", "-x", packages_.front().string(), root_.Path().string()});
    ASSERT_EQ(unpacked.exitStatus, 0) << e2e::Describe(unpacked);
  }

  fs::path Root() const { return root_.Path(); }
  fs::path Game() const { return root_.Path() / "usr" / "bin" / "numbricks"; }
  // The game's environment: nothing of the player's, and no display unless given.
  e2e::EnvChanges GameEnv(const fs::path& dataDir) const {
    return {{"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"SDL_AUDIODRIVER", "dummy"},
            {"NUMBRICKS_DATA_DIR", dataDir.string()},
            {"NUMBRICKS_AD_SETTINGS", std::nullopt}};
  }

  std::vector<fs::path> packages_;
  e2e::TempDir root_;
  e2e::TempDir work_;
};

TEST_F(DebPackageTest, HoldsWhatADesktopNeedsAndNamesItsLibraries) {
  const std::string id = NUMBRICKS_APP_ID;
  for (const std::string file : {"usr/bin/numbricks", "usr/share/numbricks/ads.json",
                                 "usr/share/numbricks/window-icon.bmp", "usr/share/man/man6/numbricks.6.gz"})
    EXPECT_TRUE(fs::is_regular_file(Root() / file)) << file;
  for (int size : {NUMBRICKS_ICON_SIZES}) {
    SCOPED_TRACE(size);
    const std::string box = std::to_string(size) + "x" + std::to_string(size);
    std::string error;
    const auto icon = e2e::LoadPng(Root() / "usr/share/icons/hicolor" / box / "apps" / (id + ".png"), error);
    ASSERT_TRUE(icon) << error;
    EXPECT_EQ(icon->width, size);
    EXPECT_EQ(icon->height, size);
    EXPECT_EQ(icon->At(0, 0) & 0xff, 0u) << "transparent corners";
    EXPECT_EQ(icon->At(size / 2, size / 6) & 0xff, 0xffu) << "an opaque brick";
  }
  // The metainfo and the desktop entry together, as a software centre reads
  // them from the installed tree.
  const auto tree = RunTool({"appstreamcli", "validate-tree", "--no-net", "--pedantic", Root().string()});
  EXPECT_EQ(tree.exitStatus, 0) << e2e::Describe(tree);
  EXPECT_FALSE(std::regex_search(tree.out + tree.err, std::regex(R"((^|\n)\s*[EWIP]: )"))) << e2e::Describe(tree);
  const auto desktop = Root() / "usr/share/applications" / (id + ".desktop");
  EXPECT_EQ(DesktopEntryValue(desktop, "Icon"), id);
  EXPECT_EQ(DesktopEntryValue(desktop, "Categories"), "Game;LogicGame;");

  const auto depends = RunTool({"dpkg-deb", "--field", packages_.front().string(), "Depends"});
  ASSERT_EQ(depends.exitStatus, 0) << e2e::Describe(depends);
  // Read from the binary: the libraries it links, with their versions.
  for (const char* library : {"libc6 (>=", "libsdl2-2.0-0 (>=", "libsdl2-ttf-2.0-0 (>=", "libsqlite3-0 (>=",
                              "libstdc++6 (>="})
    EXPECT_NE(depends.out.find(library), std::string::npos) << library << " in " << depends.out;
  EXPECT_NE(depends.out.find("fonts-dejavu-core"), std::string::npos) << depends.out;
  // Loaded at run time, when at all: screenshots, and fonts not where they usually are.
  const auto suggests = RunTool({"dpkg-deb", "--field", packages_.front().string(), "Suggests"});
  ASSERT_EQ(suggests.exitStatus, 0) << e2e::Describe(suggests);
  for (const char* library : {"libsdl2-image-2.0-0", "libfontconfig1"})
    EXPECT_NE(suggests.out.find(library), std::string::npos) << library << " in " << suggests.out;
}

TEST_F(DebPackageTest, TheUnpackedGameRunsAndTakesTheMetainfosScreenshots) {
  const fs::path data = work_.Path() / "data";
  const auto version = RunTool({Game().string(), "--version"}, GameEnv(data));
  EXPECT_EQ(version.exitStatus, 0) << e2e::Describe(version);
  EXPECT_EQ(version.out, "numbricks " NUMBRICKS_VERSION "\n");
  const auto help = RunTool({Game().string(), "--help"}, GameEnv(data));
  EXPECT_EQ(help.exitStatus, 0) << e2e::Describe(help);
  EXPECT_EQ(help.out.rfind("Usage: numbricks ", 0), 0u) << help.out;

  // The script that makes the metainfo's screenshots, run from a directory
  // of its own with the options it names, on a real window.
  e2e::XvfbServer xvfb;
  std::string why;
  ASSERT_TRUE(xvfb.Start(why)) << why;
  fs::create_directories(work_.Path() / "docs");
  e2e::EnvChanges env = GameEnv(data);
  env["DISPLAY"] = xvfb.Display();
  const auto played = RunTool({Game().string(), "--seed", "7", "--window", "540x960", "--script",
                               NUMBRICKS_SOURCE_DIR "/docs/screenshots.script"},
                              env, work_.Path());
  ASSERT_EQ(played.exitStatus, 0) << e2e::Describe(played);
  EXPECT_EQ(played.err.find("error"), std::string::npos) << played.err;
  for (const char* name : {"main-screen.png", "theme-panel.png"}) {
    SCOPED_TRACE(name);
    std::string error;
    const auto shot = e2e::LoadPng(work_.Path() / "docs" / name, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width, 540);
    EXPECT_EQ(shot->height, 960);
    EXPECT_GT(shot->DistinctColours(), 50u) << "a drawn screen, not a blank one";
  }
}

TEST_F(DebPackageTest, TheWindowCarriesTheDesktopEntrysClassAndTheShippedIcon) {
  e2e::XvfbServer xvfb;
  std::string why;
  ASSERT_TRUE(xvfb.Start(why)) << why;
  // A script without quit: with a display the game goes on in its window.
  e2e::WriteText(work_.Path() / "stay.txt", "wait 0.1\n");
  WindowFacts facts;
  ASSERT_TRUE(ProbeWindow({Game().string(), "--script", (work_.Path() / "stay.txt").string()},
                          GameEnv(work_.Path() / "data"), xvfb.Display(), std::chrono::seconds(30), facts, why))
      << why;
  const std::string wanted =
      DesktopEntryValue(Root() / "usr/share/applications" / (NUMBRICKS_APP_ID ".desktop"), "StartupWMClass");
  EXPECT_EQ(wanted, NUMBRICKS_APP_ID);
  EXPECT_EQ(facts.className, wanted);
  EXPECT_EQ(facts.instanceName, wanted);

  ASSERT_EQ(facts.iconWidth, NUMBRICKS_WINDOW_ICON_SIZE);
  ASSERT_EQ(facts.iconHeight, NUMBRICKS_WINDOW_ICON_SIZE);
  ASSERT_EQ(facts.iconPixels.size(), std::size_t(facts.iconWidth * facts.iconHeight));
  // The same picture as the desktop icon of that size.
  std::string error;
  const auto desktopIcon = e2e::LoadPng(Root() / "usr/share/icons/hicolor" /
                                            (std::to_string(facts.iconWidth) + "x" + std::to_string(facts.iconWidth)) /
                                            "apps" / (NUMBRICKS_APP_ID ".png"),
                                        error);
  ASSERT_TRUE(desktopIcon) << error;
  int differing = 0;
  for (int y = 0; y < facts.iconHeight; ++y)
    for (int x = 0; x < facts.iconWidth; ++x) {
      const std::uint32_t argb = facts.iconPixels[static_cast<std::size_t>(y * facts.iconWidth + x)];
      const std::uint32_t rgba = desktopIcon->At(x, y);
      differing += ((argb << 8) | (argb >> 24)) != rgba;
    }
  EXPECT_EQ(differing, 0);

  EXPECT_EQ(facts.exitStatus, 0) << "a session's end quits the game cleanly\n" << facts.err;
  EXPECT_EQ(facts.err.find("error"), std::string::npos) << facts.err;
}

}  // namespace
}  // namespace packaging
