#pragma once
// Reading what the game showed: the objects of a scene dump (by path, by
// component, as a lines board), the pixels of a screenshot under them, and a
// fixture that seeds and reads the saves around scripted runs of the game.
// Positions always come from the dump, never from the test, so a change of
// layout moves the clicks and samples with it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/e2e_support.h"

namespace e2e {

// A rectangle in window pixels, origin top left.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;

  double CentreX() const { return x + w / 2; }
  double CentreY() const { return y + h / 2; }
  bool Contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool Near(const Box& other, double tolerance = 0.75) const;
};

struct Pixel {
  int x = 0, y = 0;
};

// "#RRGGBBAA" as 0xRRGGBBAA.
std::uint32_t ParseColour(const std::string& hex);
std::string ColourText(std::uint32_t rgba);
// Red, green and blue each within tolerance; alpha is not compared.
bool ColoursNear(std::uint32_t a, std::uint32_t b, int tolerance);

class SceneDump {
 public:
  SceneDump() = default;
  explicit SceneDump(nlohmann::json dump) : dump_(std::move(dump)) {}
  static SceneDump Load(const std::filesystem::path& file);

  const nlohmann::json& Objects() const { return dump_.at("objects"); }
  // The canvas's size in canvas units: the portrait canvas, or a wider one in landscape.
  double CanvasWidth() const { return dump_.at("canvas").at("width").get<double>(); }
  double CanvasHeight() const { return dump_.at("canvas").at("height").get<double>(); }
  // The first object whose path is suffix or ends with "/" + suffix.
  const nlohmann::json* Find(const std::string& suffix) const;
  bool Has(const std::string& suffix) const { return Find(suffix) != nullptr; }
  // Objects with the component, those whose path starts with prefix.
  std::vector<const nlohmann::json*> WithComponent(const std::string& component, const std::string& prefix = "") const;
  // The text of the only object with the component under prefix; empty when there is none.
  std::string TextOf(const std::string& component, const std::string& prefix = "") const;

  // The script command that clicks the middle of the object.
  std::string ClickOn(const nlohmann::json& object) const;
  // The pixels in the central share of the object's rect that no image
  // drawn after it covers: there the screenshot shows this object's own
  // colour, or the glyphs of a text over it (texts do not count as covers,
  // since their glyphs fill only a part of their rect).
  std::vector<Pixel> OwnPixels(const nlohmann::json& object, double share = 0.6) const;

 private:
  nlohmann::json dump_;
};

Box RectOf(const nlohmann::json& object);
// The game the carousel shows: the one top-level object with a game
// controller; "(N games)" when there is not exactly one.
std::string ShownGame(const SceneDump& dump);
// The carousel's page dots: one a game.
int PageCount(const SceneDump& dump);
bool HasComponent(const nlohmann::json& object, const std::string& component);
std::uint32_t ColourOf(const nlohmann::json& object);

// A board as the dump shows it, cells counted from the bottom left. A board
// without cell objects (the tap-merge board) takes its cells from its bricks,
// so it reads right only while every column stands full.
struct BoardView {
  struct Brick {
    int x = 0, y = 0;
    int number = 0;
    Box rect;
    std::uint32_t colour = 0;
  };
  struct Cell {
    int x = 0, y = 0;
    Box rect;
    std::uint32_t colour = 0;
  };
  int width = 0, height = 0;
  std::vector<Brick> bricks;   // numbered bricks on the board
  std::vector<Cell> empties;   // cells no numbered brick sits on
  std::vector<Cell> cells;     // every cell

  // As the game saves it: width * height numbers, cell (x, y) at x * height + y.
  std::vector<int> Field() const;
  const Cell* CellAt(int x, int y) const;
  const Brick* BrickAt(int x, int y) const;
};

// game: the name of the game's top-level object ("Lines").
BoardView ReadBoard(const SceneDump& dump, const std::string& game = "Lines");
// What the board's own colour is drawn on: the game's last image under the
// board's middle drawn before the cells; nullptr when there is none.
const nlohmann::json* BoardFace(const SceneDump& dump, const std::string& game = "Lines");
// The script command that clicks the board's cell (x, y); on a brick, that
// clicks the brick drawn over the cell.
std::string ClickCell(const SceneDump& dump, const BoardView& board, int x, int y);

// Checks every board brick and every empty cell of the board against the
// screenshot, sampled near the left edge at half height so the number's
// glyph is missed.
void ExpectBoardDrawn(const BoardView& board, const Picture& shot, int tolerance = 10);
// Checks the object is drawn in the dump's colour where the shot shows it:
// most of its own pixels (OwnPixels) must have that colour.
// share: the central part of the rect that is sampled.
void ExpectObjectDrawn(const SceneDump& dump, const nlohmann::json& object, const Picture& shot, int tolerance = 10,
                       double share = 0.6);
// The same for the first object whose path ends with suffix.
void ExpectDrawnAsDumped(const SceneDump& dump, const std::string& suffix, const Picture& shot, int tolerance = 10);

// A lines board to seed: numbers by cell, everything else empty.
std::vector<int> SquareField(const std::map<std::pair<int, int>, int>& numbers, int width = 9, int height = 9);

// Runs the game with saves seeded beforehand and read back afterwards. The
// game shows its window on a private X server when one can be started and
// falls back to the offscreen driver otherwise, so the checks always run.
class GameE2eTest : public E2eTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Each value a string or an integer, as --import-saves takes them; fatal on failure.
  void ImportSaves(const nlohmann::json& saves, const std::filesystem::path& dataDir = {});
  // Every game's how-to seen in dataDir, as SetUp leaves the test's own data directory.
  void MarkHowTosSeen(const std::filesystem::path& dataDir);
  nlohmann::json ExportSaves();
  // The UserProgress record, parsed.
  nlohmann::json Progress();
  // The record of a game ("Lines"), parsed; null when none is saved.
  nlohmann::json GameRecord(const std::string& id);

  // Runs the script (lines as the game reads them) with seed_ and ads that
  // load in 0.2 s and run for 1 s, so an ad fits a short script. A failed
  // run is a fatal failure: call it inside ASSERT_NO_FATAL_FAILURE.
  void Play(const std::string& script, std::vector<std::string> arguments = {});
  // "dump FILE" and "shot FILE" lines for files in the scratch directory.
  std::string DumpTo(const std::string& name) const { return "dump " + Work(name).string() + "\n"; }
  std::string ShotTo(const std::string& name) const { return "shot " + Work(name).string() + "\n"; }
  SceneDump Dumped(const std::string& name) const { return SceneDump::Load(Work(name)); }
  Picture Shot(const std::string& name) const;

  std::uint64_t seed_ = 7;

 private:
  nlohmann::json howTosSeen_;
  XvfbServer xvfb_;
};

}  // namespace e2e
