// The scene dump: which objects it lists, in which order, and where their
// rectangles land in the window.

#include "app/scene_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "support/scoped_temp_dir.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace numbricks::app {
namespace {

using engine::Vec2;

// Each test builds objects in the active scene of a fresh runtime, dumps that scene through one
// fixed window geometry and checks the resulting JSON. The scene changes only through calls made
// in the test, and frames run only where a test steps a driver, so the other dumps show the
// objects just as they were set up.
class SceneDumpTest : public ::testing::Test {
 protected:
  // The scene owns the object, so tests hold plain references. A null parent puts the object at
  // the root, where its path is its bare name.
  engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
    return runtime.ActiveScene().CreateObject(name, parent);
  }
  // A 540x960 window showing the whole canvas at half size, y flipped.
  DumpGeometry HalfSizeWindow() {
    DumpGeometry g;
    g.canvasSize = runtime.ReferenceResolution();
    g.windowWidth = 540;
    g.windowHeight = 960;
    // Canvas y grows upward from the bottom and window y downward from the top. Canvas (100, 200)
    // becomes window (50, 860).
    g.canvasToWindow = [](Vec2 p) { return Vec2(p.x / 2, 960 - p.y / 2); };
    return g;
  }

  // Must stay declared before the runtime, which is built from it and destroyed ahead of it.
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
};

TEST_F(SceneDumpTest, ListsActiveObjectsInDrawingOrderWithTheirMembers) {
  auto& overlay = Object("Overlay");
  overlay.AddComponent<engine::ui::Canvas>().sortingOrder = 5;
  auto& board = Object("Board");
  // With anchors and pivot all at the bottom left, the position below is the board's lower left
  // corner and sizeDelta its plain size.
  board.rect.SetAnchors({0, 0});
  board.rect.pivot = {0, 0};
  board.rect.anchoredPosition = {100, 200};
  board.rect.sizeDelta = {400, 300};
  // Half opacity is 127.5 of 255 and is expected to round up to 128, the 80 that ends the dumped
  // colour.
  board.AddComponent<engine::ui::Image>().color = engine::Rgba::Hex(0xff8000, 0.5f);
  auto& label = Object("Label", &board);
  auto& text = label.AddComponent<engine::ui::Text>();
  text.text = "2048";
  text.color = engine::Rgba::Hex(0x102030);
  Object("Hidden", &board).SetActive(false);
  // Inside stays active itself and must be left out only because its parent is switched off.
  auto& hiddenParent = Object("Folded");
  Object("Inside", &hiddenParent);
  hiddenParent.SetActive(false);

  const auto dump = DumpScene(runtime.ActiveScene(), HalfSizeWindow());
  // Comparing the printed text pins the order of the keys as well as their values.
  EXPECT_EQ(dump["canvas"].dump(), R"({"width":1080,"height":1920})");
  EXPECT_EQ(dump["window"].dump(), R"({"width":540,"height":960})");
  const auto& objects = dump["objects"];
  // Stops the test here on a wrong count, since the checks below index the first three entries.
  ASSERT_EQ(objects.size(), 3u) << objects.dump(1);
  // The overlay's higher sorting order draws it last, though it was made first.
  EXPECT_EQ(objects[0]["path"], "Board");
  EXPECT_EQ(objects[1]["path"], "Board/Label");
  EXPECT_EQ(objects[2]["path"], "Overlay");

  const auto& b = objects[0];
  EXPECT_EQ(b["name"], "Board");
  EXPECT_EQ(b["components"].dump(), R"(["Image"])");
  // Canvas x 100..500, y 200..500 -> window x 50..250, y 960-250..960-100.
  EXPECT_EQ(b["rect"].dump(), "[50.0,710.0,200.0,150.0]");
  EXPECT_EQ(b["color"], "#FF800080");
  // A member that does not apply is left out of the entry rather than written empty. The same
  // holds for the overlay's colour below.
  EXPECT_FALSE(b.contains("text"));

  EXPECT_EQ(objects[1]["text"], "2048");
  EXPECT_EQ(objects[1]["color"], "#102030FF");
  EXPECT_EQ(objects[1]["components"].dump(), R"(["Text"])");
  EXPECT_FALSE(objects[2].contains("color"));
  EXPECT_EQ(objects[2]["components"].dump(), R"(["Canvas"])");
}

TEST_F(SceneDumpTest, ARotatedObjectGetsTheBoundsOfItsCorners) {
  auto& diamond = Object("Diamond");
  // The pivot keeps its default here, the centre, so the square turns about canvas (540, 960),
  // which is window (270, 480).
  diamond.rect.SetAnchors({0, 0});
  diamond.rect.anchoredPosition = {540, 960};
  diamond.rect.sizeDelta = {200, 200};
  diamond.rect.rotation = 45;
  const auto dump = DumpScene(runtime.ActiveScene(), HalfSizeWindow());
  const auto& rect = dump["objects"][0]["rect"];
  // About 70.71, so the expected bounds run from roughly (199.29, 409.29) and are 141.42 wide and
  // high.
  const double half = 100 * std::sqrt(2.0) / 2;  // half the diagonal, at half size
  EXPECT_NEAR(rect[0].get<double>(), 270 - half, 0.02);
  EXPECT_NEAR(rect[1].get<double>(), 480 - half, 0.02);
  EXPECT_NEAR(rect[2].get<double>(), 2 * half, 0.02);
  EXPECT_NEAR(rect[3].get<double>(), 2 * half, 0.02);
}

TEST_F(SceneDumpTest, AnObjectMarkedForDestructionIsNoLongerListed) {
  auto& keep = Object("Keep");
  auto& gone = Object("Gone");
  (void)keep;
  runtime.ActiveScene().Destroy(gone, 5);  // still there, but only after a delay
  auto& now = Object("Now");
  Object("Child", &now);
  // No frame runs between this call and the dump, so the mark alone must hide the object, and its
  // child with it.
  runtime.ActiveScene().Destroy(now);
  const auto dump = DumpScene(runtime.ActiveScene(), HalfSizeWindow());
  ASSERT_EQ(dump["objects"].size(), 2u) << dump.dump(1);
  EXPECT_EQ(dump["objects"][0]["path"], "Keep");
  EXPECT_EQ(dump["objects"][1]["path"], "Gone");
}

TEST_F(SceneDumpTest, NamesTheFocusedControlAndWhetherItsRingShows) {
  engine::HeadlessDriver driver{runtime};
  // The first pair fixes the element type as a C string and a float; the braces after it convert
  // to that.
  for (auto [name, x] : {std::pair{"Left", 200.f}, {"Right", 800.f}}) {
    auto& control = Object(name);
    control.rect.SetAnchors({0, 0});
    control.rect.anchoredPosition = {x, 500};
    control.AddComponent<engine::ui::Image>();
    control.AddComponent<engine::ui::Button>();
  }
  // A frame has run but no key was pressed, so the focus is still null.
  driver.Step();
  EXPECT_TRUE(DumpScene(runtime.ActiveScene(), HalfSizeWindow())["focus"].is_null()) << "no focus before a key";

  // Each press gets a step of its own, so the focus moves twice: to Left, then to Right.
  for (int i = 0; i < 2; ++i) {
    engine::Input::Current(runtime).QueueKey(engine::Key::Tab, true);
    driver.Step();
  }
  auto dump = DumpScene(runtime.ActiveScene(), HalfSizeWindow());
  EXPECT_EQ(dump["focus"].dump(), R"({"path":"Right","name":"Right","ring":true})");
  // Entries without the key count as not focused, so this also proves that no entry but Right's
  // carries a true flag.
  for (const auto& entry : dump["objects"])
    EXPECT_EQ(entry.value("focused", false), entry["path"] == "Right") << entry.dump();

  driver.Click({800, 500});  // the pointer hides the ring; the focus stays with what it pressed
  dump = DumpScene(runtime.ActiveScene(), HalfSizeWindow());
  EXPECT_EQ(dump["focus"].dump(), R"({"path":"Right","name":"Right","ring":false})");
}

TEST_F(SceneDumpTest, ControlsMadeAlikeAreToldApartByTheTextTheyShow) {
  engine::HeadlessDriver driver{runtime};
  for (auto [label, x] : {std::pair{"Classic", 200.f}, {"Midnight", 800.f}}) {
    // Both tiles share a name and so a path, which leaves the label as the only way to tell them
    // apart.
    auto& tile = Object("Tile");
    tile.rect.SetAnchors({0, 0});
    tile.rect.anchoredPosition = {x, 500};
    tile.AddComponent<engine::ui::Image>();
    tile.AddComponent<engine::ui::Button>();
    Object("Blank", &tile).AddComponent<engine::ui::Text>();  // an empty text names nothing
    Object("Name", &tile).AddComponent<engine::ui::Text>().text = label;
  }
  driver.Step();
  std::vector<std::string> labels;
  for (int i = 0; i < 2; ++i) {
    engine::Input::Current(runtime).QueueKey(engine::Key::Tab, true);
    driver.Step();
    // Takes a copy: a reference into the temporary dump would dangle after this statement.
    const auto focus = DumpScene(runtime.ActiveScene(), HalfSizeWindow())["focus"];
    EXPECT_EQ(focus["path"], "Tile");
    // A missing label becomes an empty string, which then fails the comparison below instead of
    // throwing here.
    labels.push_back(focus.value("label", ""));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Classic", "Midnight"}));
}

TEST_F(SceneDumpTest, WritesReadableJsonAndReportsAnUnwritablePath) {
  Object("Only");
  testing_support::ScopedTempDir dir;
  const auto path = (dir.Path() / "dump.json").string();
  std::string error;
  ASSERT_TRUE(WriteSceneDump(path, DumpScene(runtime.ActiveScene(), HalfSizeWindow()), error)) << error;
  std::ifstream in(path);
  // Parsing throws on malformed text, so the file must be complete, valid JSON before its content
  // is looked at.
  const auto back = nlohmann::json::parse(in);
  EXPECT_EQ(back["objects"][0]["name"], "Only");

  // The directory named missing is never made, so the file cannot be opened for writing, and the
  // error has to say which path failed.
  EXPECT_FALSE(WriteSceneDump((dir.Path() / "missing" / "dump.json").string(), {}, error));
  EXPECT_NE(error.find("missing/dump.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace numbricks::app
