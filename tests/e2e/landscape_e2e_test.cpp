// The real binary in a landscape window: every game of the carousel, one
// after the other in one run, stands beside the HUD and the controls with
// its board taking most of the window's height, and is drawn where its dump
// says.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "e2e/scene_probe.h"

namespace e2e {
namespace {

using LandscapeTest = GameE2eTest;

constexpr int kWidth = 1600, kHeight = 900;
// More switches than games: the run goes round the whole carousel.
constexpr int kSteps = 8;

bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Empty(const Box& b) { return b.w <= 0 || b.h <= 0; }

// Everything of the HUD and the controls the dump shows.
std::vector<const nlohmann::json*> HudParts(const SceneDump& dump) {
  std::vector<const nlohmann::json*> parts;
  for (const auto& o : dump.Objects()) {
    const std::string path = o.at("path");
    if (path.starts_with("Screen/") && path != "Screen/Background" && !Empty(RectOf(o))) parts.push_back(&o);
  }
  return parts;
}

TEST_F(LandscapeTest, EveryGameStandsBesideTheHudWithItsBoardTakingMostOfTheHeight) {
  // Once by pointer, then by key.
  std::string script = "wait 0.5\n" + DumpTo("step0.json") + ShotTo("lines.png") + "tap Next\nwait 0.6\n";
  for (int i = 1; i <= kSteps; ++i) script += DumpTo("step" + std::to_string(i) + ".json") + "key PageDown\nwait 0.6\n";
  script += "quit\n";
  ASSERT_NO_FATAL_FAILURE(Play(script, {"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight)}));

  const SceneDump first = Dumped("step0.json");
  EXPECT_GT(first.CanvasWidth(), first.CanvasHeight()) << "the canvas did not widen";
  const int games = PageCount(first);
  ASSERT_GE(games, 2);
  ASSERT_LT(games, kSteps) << "more games than the run steps through";
  std::set<std::string> seen;
  for (int i = 0; i <= games; ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const SceneDump dump = Dumped("step" + std::to_string(i) + ".json");
    const std::string game = ShownGame(dump);
    if (i == games) {
      EXPECT_EQ(game, ShownGame(first)) << "the carousel did not come round";
      break;
    }
    EXPECT_TRUE(seen.insert(game).second) << game << " came twice before every game was shown";
    EXPECT_TRUE(dump.Has("Pages/Page" + std::to_string((i + 1) % games) + "/On")) << "page dot of " << game;
    SCOPED_TRACE(game);

    const auto* frame = dump.Find(game + "/BoardFrame");
    ASSERT_NE(frame, nullptr);
    const Box board = RectOf(*frame);
    EXPECT_GT(board.h, 0.6 * kHeight) << "the board does not take most of the height";
    EXPECT_GE(board.y, 0);
    EXPECT_LE(board.y + board.h, kHeight);
    const std::vector<const nlohmann::json*> hud = HudParts(dump);
    EXPECT_GE(hud.size(), 20u) << "the HUD is not in the dump";
    for (const auto* part : hud)
      EXPECT_FALSE(Overlap(RectOf(*part), board)) << part->at("path").get<std::string>() << " stands over the board";
    // Nor does anything of the game (its extras, its input areas) reach the HUD.
    for (const auto& o : dump.Objects()) {
      const std::string path = o.at("path");
      if (!path.starts_with(game + "/") || Empty(RectOf(o))) continue;
      for (const auto* part : hud)
        EXPECT_FALSE(Overlap(RectOf(o), RectOf(*part))) << path << " reaches " << part->at("path").get<std::string>();
    }
  }

  // Drawn where the dump says, in the wide window too.
  const Picture shot = Shot("lines.png");
  KeepArtifact(Work("lines.png"));
  EXPECT_EQ(shot.width, kWidth);
  EXPECT_EQ(shot.height, kHeight);
  ExpectBoardDrawn(ReadBoard(first, "Lines"), shot);
  for (const char* control : {"Themes", "Restart", "Next", "Quit", "ScoreCard", "Coins"})
    ExpectDrawnAsDumped(first, control, shot);
}

}  // namespace
}  // namespace e2e
