// Which font files the texts use: the usual ones when they are there,
// fontconfig's match (loaded only then) when they are not.

#include "engine/platform/sdl/font_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/scoped_temp_dir.h"

namespace engine::sdl {
namespace {

class FontFilesTest : public ::testing::Test {
 protected:
  FontFilesTest() { unsetenv("NUMBRICKS_FONT"); }
  ~FontFilesTest() override { unsetenv("NUMBRICKS_FONT"); }
  testing_support::ScopedTempDir dir;
};

TEST_F(FontFilesTest, TheUsualFilesAreTakenAsTheyAre) {
  const auto regular = dir.Path() / "Regular.ttf", bold = dir.Path() / "Bold.ttf";
  std::ofstream(regular) << "font";
  std::ofstream(bold) << "font";
  const FontFiles files = FindFontFiles(regular.string(), bold.string());
  EXPECT_EQ(files.regular, regular.string());
  EXPECT_EQ(files.bold, bold.string());
}

TEST_F(FontFilesTest, WithoutTheUsualFilesFontconfigFindsTheFace) {
  const FontFiles files = FindFontFiles((dir.Path() / "none.ttf").string(), (dir.Path() / "none-bold.ttf").string());
  ASSERT_FALSE(files.regular.empty()) << "fontconfig matched nothing (is a sans face installed?)";
  EXPECT_TRUE(std::filesystem::is_regular_file(files.regular)) << files.regular;
  EXPECT_TRUE(std::filesystem::is_regular_file(files.bold)) << files.bold;
}

TEST_F(FontFilesTest, AChosenFileServesBothWeights) {
  const auto chosen = dir.Path() / "Chosen.ttf";
  std::ofstream(chosen) << "font";
  setenv("NUMBRICKS_FONT", chosen.c_str(), 1);
  const FontFiles files = FindFontFiles();
  EXPECT_EQ(files.regular, chosen.string());
  EXPECT_EQ(files.bold, chosen.string());
}

}  // namespace
}  // namespace engine::sdl
