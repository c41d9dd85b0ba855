// The screen around the games, driven through the real binary: the carousel,
// the theme panel with its coin and rewarded-ad purchases, the game-over
// view, and the screenshots of them kept for the build's artefacts.

#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/scene_probe.h"

namespace e2e {
namespace {

using ShellTest = GameE2eTest;

// The colours a theme gives the screen around the bricks.
struct ThemeLook {
  const char* name;
  std::uint32_t background, field, empty;
};
constexpr ThemeLook kClassic{"Classic", 0xF7F1E3FF, 0xD9CBB0FF, 0xEFE6D6FF};
constexpr ThemeLook kMidnight{"Midnight", 0x0E1320FF, 0x1A2133FF, 0x102944FF};
constexpr ThemeLook kOcean{"Ocean", 0xEAF6F6FF, 0x9FC9CCFF, 0xBAE8EEFF};

void ExpectThemeShown(const SceneDump& dump, const Picture& shot, const ThemeLook& look) {
  SCOPED_TRACE(look.name);
  const auto* background = dump.Find("Screen/Background");
  const auto* board = BoardFace(dump);
  ASSERT_TRUE(background && board);
  EXPECT_EQ(ColourText(ColourOf(*background)), ColourText(look.background));
  EXPECT_EQ(ColourText(ColourOf(*board)), ColourText(look.field));
  const BoardView cells = ReadBoard(dump);
  ASSERT_FALSE(cells.empties.empty());
  for (const auto& c : cells.empties) EXPECT_EQ(ColourText(c.colour), ColourText(look.empty));
  ExpectObjectDrawn(dump, *background, shot);
  // The board's face shows between and around the cells.
  ExpectObjectDrawn(dump, *board, shot, 10, 0.98);
  ExpectBoardDrawn(cells, shot);
}

// A screenshot that shows a screen, not a fill: several colours at least.
void ExpectNotBlank(const Picture& shot) {
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  EXPECT_GE(shot.DistinctColours(), 8u) << "the screenshot is close to blank";
}

// The theme panel's tile of a theme: the one whose face has the theme's field colour.
const nlohmann::json* TileOf(const SceneDump& dump, const ThemeLook& look) {
  for (const auto* o : dump.WithComponent("Button", "Overlays/ThemePanel/"))
    if (o->at("path").get<std::string>().ends_with("ThemeTile/Tap") && ColourOf(*o) == look.field) return o;
  return nullptr;
}

TEST_F(ShellTest, TheCarouselStepsBetweenTheGamesAndItsPageDotsFollow) {
  struct Step {
    const char* tap;  // nullptr: the screen as it opens
    const char* game;
    const char* controller;
    int page;            // -1: the last page
    std::size_t bricks;  // on the fresh board the game opens on
  };
  const Step steps[] = {{nullptr, "Lines", "GameController", 1, 5},
                        {"Next", "TapMerge", "GameControllerTapMerge", 2, 25},
                        {"Previous", "Lines", "GameController", 1, 5},
                        {"Previous", "LinesHexagonal", "GameControllerHexagonal", 0, 5},
                        // Stepping back from the first wraps round to the last, the block-placement
                        // game, and on from the last to the first.
                        {"Previous", "Blocks", "GameControllerBlocks", -1, 9},
                        {"Next", "LinesHexagonal", "GameControllerHexagonal", 0, 5}};
  std::string script = "wait 0.5\n";
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    if (steps[i].tap) script += std::string("tap ") + steps[i].tap + "\nwait 0.6\n";
    script += DumpTo("step" + std::to_string(i) + ".json");
  }
  script += ShotTo("hexagonal.png") + "quit\n";
  ASSERT_NO_FATAL_FAILURE(Play(script));

  const int pages = PageCount(Dumped("step0.json"));
  EXPECT_GE(pages, 4);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i) + (steps[i].tap ? std::string(" after ") + steps[i].tap : ""));
    const SceneDump dump = Dumped("step" + std::to_string(i) + ".json");
    EXPECT_EQ(ShownGame(dump), steps[i].game);
    ASSERT_TRUE(dump.Has(steps[i].game));
    EXPECT_TRUE(HasComponent(*dump.Find(steps[i].game), steps[i].controller));
    EXPECT_EQ(ReadBoard(dump, steps[i].game).bricks.size(), steps[i].bricks) << "each game opens on a fresh board";
    const int page = steps[i].page < 0 ? pages - 1 : steps[i].page;
    for (int p = 0; p < pages; ++p)
      EXPECT_EQ(dump.Has("Pages/Page" + std::to_string(p) + "/On"), p == page) << "page " << p;
  }
  const Picture shot = Shot("hexagonal.png");
  ExpectNotBlank(shot);
  ExpectBoardDrawn(ReadBoard(Dumped("step" + std::to_string(std::size(steps) - 1) + ".json"), "LinesHexagonal"), shot);
  EXPECT_EQ(Progress()["currentGameId"], "LinesHexagonal") << "the game last shown opens next time";
}

TEST_F(ShellTest, BuyingAThemeWithCoinsRecoloursTheScreenAndItStaysAfterARestart) {
  // Midnight, the theme bought here, costs 50 coins.
  constexpr int kMidnightPrice = 50;
  constexpr int kBalance = 500;
  const std::string left = std::to_string(kBalance - kMidnightPrice);
  ImportSaves({{"UserProgress", R"({"coins":)" + std::to_string(kBalance) + "}"}});
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\ntap Themes\nwait 0.6\n" + DumpTo("probe.json") + "quit\n"));
  const SceneDump probe = Dumped("probe.json");
  const auto* tile = TileOf(probe, kMidnight);
  ASSERT_NE(tile, nullptr) << "no Midnight tile in the theme panel";

  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("main.json") + ShotTo("main.png") + "tap Themes\nwait 0.6\n" +
                               probe.ClickOn(*tile) + "wait 0.3\n" + DumpTo("panel.json") + ShotTo("panel.png") +
                               "tap Buy\nwait 0.5\n" + DumpTo("bought.json") + "tap Close\nwait 0.6\n" +
                               DumpTo("after.json") + ShotTo("after.png") + "quit\n"));

  // The main screen before: the free theme, its controls drawn where the dump puts them.
  const SceneDump main = Dumped("main.json");
  const Picture mainShot = Shot("main.png");
  KeepArtifact(Work("main.png"));
  ExpectNotBlank(mainShot);
  ExpectThemeShown(main, mainShot, kClassic);
  for (const char* control : {"Themes", "Restart", "Pause", "Sound", "Next", "Previous", "Quit", "ScoreCard", "Coins"})
    ExpectDrawnAsDumped(main, control, mainShot);
  EXPECT_EQ(main.TextOf("CoinsCounter"), "500");

  // The panel offers the tapped theme for its price in coins.
  const SceneDump panel = Dumped("panel.json");
  const Picture panelShot = Shot("panel.png");
  KeepArtifact(Work("panel.png"));
  ExpectNotBlank(panelShot);
  EXPECT_TRUE(panel.Has("Purchase/Buy"));
  EXPECT_FALSE(panel.Has("Play")) << "a theme not owned cannot be used yet";
  for (const char* part : {"ThemePanel/Sheet/Card", "Close", "Purchase/Buy"})
    ExpectDrawnAsDumped(panel, part, panelShot);
  for (const auto* face : panel.WithComponent("Button", "Overlays/ThemePanel/"))
    if (face->at("path").get<std::string>().ends_with("ThemeTile/Tap")) ExpectObjectDrawn(panel, *face, panelShot);

  const SceneDump bought = Dumped("bought.json");
  EXPECT_EQ(bought.TextOf("CoinsCounter"), left) << "counted down to the new balance";
  EXPECT_FALSE(bought.Has("Purchase/Buy"));
  EXPECT_TRUE(bought.Has("Play"));

  const SceneDump after = Dumped("after.json");
  EXPECT_FALSE(after.Has("ThemePanel/Sheet")) << "the panel did not close";
  ExpectThemeShown(after, Shot("after.png"), kMidnight);
  EXPECT_EQ(after.TextOf("CoinsCounter"), left);
  const auto progress = Progress();
  EXPECT_EQ(progress["coins"], kBalance - kMidnightPrice);
  EXPECT_EQ(progress["currentThemeId"], "Midnight");
  EXPECT_EQ(std::count(progress["purchasedItems"].begin(), progress["purchasedItems"].end(), "Midnight"), 1)
      << progress;

  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("restarted.json") + ShotTo("restarted.png") + "quit\n"));
  const SceneDump restarted = Dumped("restarted.json");
  ExpectThemeShown(restarted, Shot("restarted.png"), kMidnight);
  EXPECT_EQ(restarted.TextOf("CoinsCounter"), left);
}

TEST_F(ShellTest, ThreeRewardedAdsWatchedToTheEndBuyOceanAndOneClosedEarlyGivesNothing) {
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\ntap Themes\nwait 0.6\n" + DumpTo("probe.json") + "quit\n"));
  const SceneDump probe = Dumped("probe.json");
  const auto* tile = TileOf(probe, kOcean);
  ASSERT_NE(tile, nullptr) << "no Ocean tile in the theme panel";
  const std::string openOcean = "wait 0.5\ntap Themes\nwait 0.6\n" + probe.ClickOn(*tile) + "wait 0.5\n";

  // Closed while the countdown still runs: no progress toward the theme.
  ASSERT_NO_FATAL_FAILURE(Play(openOcean + "tap WatchAd\nwait 0.3\n" + DumpTo("ad.json") + ShotTo("ad.png") +
                               "tap AdClose\nwait 0.1\n" + DumpTo("asked.json") + ShotTo("asked.png") +
                               "tap AdClose\nwait 0.5\n" + DumpTo("closed.json") + "quit\n"));
  const SceneDump ad = Dumped("ad.json");
  const Picture adShot = Shot("ad.png");
  KeepArtifact(Work("ad.png"));
  ExpectNotBlank(adShot);
  ASSERT_TRUE(ad.Has("AdOverlay")) << "no ad came up";
  for (const char* part : {"AdOverlay/Card", "AdOverlay/Card/AdClose"}) ExpectDrawnAsDumped(ad, part, adShot);
  // The first close says the reward is lost and asks; the second leaves.
  const SceneDump asked = Dumped("asked.json");
  const Picture askedShot = Shot("asked.png");
  KeepArtifact(Work("asked.png"));
  for (const char* part : {"LeavePrompt/KeepWatching", "LeavePrompt/LeaveAd"})
    ExpectDrawnAsDumped(asked, part, askedShot);
  EXPECT_FALSE(Dumped("closed.json").Has("AdOverlay"));
  auto progress = Progress();
  for (const auto& entry : progress["purchaseInProgress"])
    EXPECT_FALSE(entry["item"] == "Ocean" && entry["value"] != 0) << progress;
  EXPECT_EQ(std::count(progress["purchasedItems"].begin(), progress["purchasedItems"].end(), "Ocean"), 0);

  // Three watched to the end, each closed once its reward is earned.
  std::string script = openOcean;
  for (int i = 0; i < 3; ++i)
    script += "tap WatchAd\nwait 1.3\n" + DumpTo("watched" + std::to_string(i) + ".json") +
              "tap AdClose\nwait 0.5\n" + DumpTo("progress" + std::to_string(i) + ".json");
  script += "tap Play\nwait 0.6\n" + DumpTo("after.json") + ShotTo("after.png") + "quit\n";
  ASSERT_NO_FATAL_FAILURE(Play(script));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("ad " + std::to_string(i + 1));
    const SceneDump watched = Dumped("watched" + std::to_string(i) + ".json");
    ASSERT_TRUE(watched.Has("AdOverlay")) << "the ad did not show";
    const SceneDump after = Dumped("progress" + std::to_string(i) + ".json");
    EXPECT_FALSE(after.Has("AdOverlay"));
    // Until the last ad the panel offers the next one; then the theme can be used.
    EXPECT_EQ(after.Has("Purchase/WatchAd"), i < 2);
    EXPECT_EQ(after.Has("Play"), i == 2);
  }
  progress = Progress();
  EXPECT_EQ(std::count(progress["purchasedItems"].begin(), progress["purchasedItems"].end(), "Ocean"), 1) << progress;
  EXPECT_EQ(progress["currentThemeId"], "Ocean");
  EXPECT_EQ(progress["coins"], 0) << "ads, not coins, paid for it";
  ExpectThemeShown(Dumped("after.json"), Shot("after.png"), kOcean);
}

TEST_F(ShellTest, AFullBoardEndsTheGameAndANewGameDealsAFreshBoardKeepingTheBest) {
  // No two neighbours equal and the four around any cell all different, so
  // neither the move nor any arrival can gather four equal bricks.
  std::map<std::pair<int, int>, int> numbers;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) numbers[{x, y}] = 2 << ((x + 2 * y) % 5);
  // Two holes: moving the brick at (0, 0) into (1, 0) leaves two cells for
  // the three arrivals, and the board is full.
  numbers.erase({1, 0});
  numbers.erase({8, 8});
  ImportSaves({{"UserProgress", R"({"coins":5,"currentGameId":"Lines"})"},
               {"Lines", nlohmann::json{{"score", 120}, {"topScore", 300}, {"field", SquareField(numbers)}}.dump()}});
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("probe.json") + "quit\n"));
  const SceneDump probe = Dumped("probe.json");
  const BoardView seeded = ReadBoard(probe);
  ASSERT_EQ(seeded.bricks.size(), 79u);
  EXPECT_FALSE(probe.Has("GameOver"));

  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + ClickCell(probe, seeded, 0, 0) + "wait 0.2\n" +
                               ClickCell(probe, seeded, 1, 0) + "wait 3\n" + DumpTo("over.json") +
                               // The game over brings an interstitial ad first.
                               "tap AdClose\nwait 0.4\n" + DumpTo("card.json") + ShotTo("over.png") +
                               "tap NewGame\nwait 1\n" + DumpTo("fresh.json") + "quit\n"));
  const SceneDump over = Dumped("over.json");
  EXPECT_EQ(ReadBoard(over).empties.size(), 0u) << "the board is not full";
  EXPECT_TRUE(over.Has("AdOverlay")) << "no interstitial at the game over";

  const SceneDump card = Dumped("card.json");
  ASSERT_TRUE(card.Has("Overlays/GameOver"));
  EXPECT_EQ(card.TextOf("ScoreCounter", "Overlays/GameOver/"), "120");
  const Picture shot = Shot("over.png");
  KeepArtifact(Work("over.png"));
  for (const char* part : {"Overlays/GameOver", "GameOver/NewGame"}) ExpectDrawnAsDumped(card, part, shot);
  EXPECT_EQ(GameRecord("Lines")["field"], nlohmann::json::array()) << "a finished board is not kept";

  const SceneDump fresh = Dumped("fresh.json");
  EXPECT_FALSE(fresh.Has("GameOver"));
  EXPECT_EQ(ReadBoard(fresh).bricks.size(), 5u);
  EXPECT_EQ(fresh.TextOf("ScoreCounter", "Screen/"), "0");
  EXPECT_EQ(fresh.TextOf("TopScoreCounter", "Screen/"), "300");
  EXPECT_EQ(GameRecord("Lines")["topScore"], 300);
}

}  // namespace
}  // namespace e2e
