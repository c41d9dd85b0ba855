// Where the block-placement game stands on the main screen: its board and
// its row of slots clear of the score cards, the navigation and the
// controls, at rest and in the game-over pose. The canvas is scaled whole
// into any window, so one layout serves 540 x 960 and 1080 x 1920 alike.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "content/main_scene.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "shell/game_selector.h"
#include "support/rect_checks.h"
#include "support/returning_player.h"
#include "support/scene_runner.h"

namespace numbricks::content {
namespace {

using testing_support::Inside;
using testing_support::Overlap;

class BlocksLayoutTest : public ::testing::Test,
                         public testing_support::MemoryStore,
                         public testing_support::SceneRunner {
 protected:
  BlocksLayoutTest() : SceneRunner(prefs, engine::HeadlessDriver::kFrame) { testing_support::MarkHowTosSeen(prefs); }

  // The main screen showing the block game, its record as given.
  void Show(const std::string& record) {
    prefs.SetString("Blocks", record);
    runtime.LoadScene(kMainScene);
    driver.Step();
    GameSelector* selector = Carousel();
    ASSERT_NE(selector, nullptr);
    // From the second game back past the first to the last.
    selector->OnPreviousClick();
    selector->OnPreviousClick();
    driver.RunFor(1.0f);
    ASSERT_EQ(selector->CurrentGame()->gameObject().Name(), "Blocks");
  }

  engine::Rect Bounds(const std::string& path) {
    engine::GameObject* object = runtime.ActiveScene().FindActive(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? engine::layout::WorldBounds(*object) : engine::Rect{};
  }

  void ExpectApart(const std::vector<std::string>& game, const std::vector<std::string>& others) {
    for (const std::string& a : game) {
      for (const std::string& b : others) {
        if (a == b) continue;
        EXPECT_FALSE(Overlap(Bounds(a), Bounds(b))) << a << " overlaps " << b;
      }
    }
  }

  static std::vector<std::string> Slots() { return {"Blocks/Slot0/Grip", "Blocks/Slot1/Grip", "Blocks/Slot2/Grip"}; }
  static std::vector<std::string> Shell() {
    return {"Screen/ScoreCard", "Screen/BestCard",      "Navigation/Previous", "Navigation/Next",
            "Navigation/GameName", "Navigation/Pages", "Screen/Controls",     "Screen/Banner"};
  }
};

TEST_F(BlocksLayoutTest, TheBoardAndTheSlotsKeepClearOfTheScreenAroundThem) {
  ASSERT_NO_FATAL_FAILURE(Show(""));
  std::vector<std::string> game = Slots();
  game.push_back("Blocks/BoardFrame");
  ExpectApart(game, Shell());
  ExpectApart(game, game);
}

TEST_F(BlocksLayoutTest, TheGameOverCardFitsBetweenTheRaisedBoardAndTheSlots) {
  // A board on which the one waiting figure, a straight four, fits nowhere:
  // the game ends as it starts.
  std::vector<int> field(100, 0);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) field[static_cast<std::size_t>(x * 10 + y)] = (x + y) % 2;
  const nlohmann::json record{{"score", 3}, {"field", field}, {"figures", {3, -1, -1}}, {"figureRotations", {0, 0, 0}}};
  ASSERT_NO_FATAL_FAILURE(Show(record.dump()));
  ASSERT_NE(runtime.ActiveScene().FindActive("Overlays/GameOver"), nullptr) << "the game is not over";

  std::vector<std::string> game = Slots();
  game.push_back("Blocks/BoardFrame");
  ExpectApart({"Overlays/GameOver"}, game);
  ExpectApart({"Overlays/GameOver"}, Shell());
  ExpectApart(game, Shell());
  // The blocker takes the taps meant for the board and the slots.
  for (const std::string& part : game)
    EXPECT_TRUE(Inside(Bounds(part), Bounds("Overlays/FieldBlocker"))) << part;
}

}  // namespace
}  // namespace numbricks::content
