/*
 * Turns a scene dump into grid positions, colours and click commands, and compares them with the
 * pixels of a screenshot. A test first seeds saves through the fixture, then Play runs the game on
 * a script that writes dumps and shots, and only after that run can both be loaded and compared.
 * ReadBoard works out the grid from rectangles alone, and the Expect functions sample the shot at
 * places computed from those same rectangles. The order of the dump's object list counts as
 * drawing order throughout, and object pointers lead into the SceneDump that returned them, so it
 * must outlive them.
 */
#include "e2e/scene_probe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

namespace e2e {

namespace {

// The character before the suffix must be a slash, so "Screen/TopScoreCounter" does not match
// "ScoreCounter" while "Screen/ScoreCounter" does. The strict size comparison comes first and
// keeps both subtractions from going below zero.
bool EndsWithPath(const std::string& path, const std::string& suffix) {
  if (path == suffix) return true;
  return path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
         path[path.size() - suffix.size() - 1] == '/';
}

// The low byte is alpha, so a fully transparent object counts as drawing nothing. The contains
// test must stay first, since ColourOf throws on an object without a colour.
bool Draws(const nlohmann::json& object) { return object.contains("color") && (ColourOf(object) & 0xFF) != 0; }

// Returns a signed int so that ColoursNear can subtract two channels and get a negative difference
// instead of an unsigned wrap-around.
int Channel(std::uint32_t rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xFF); }

// Distinct values, each within tolerance of the one before counted as the same.
std::vector<double> Steps(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::vector<double> steps;
  // Each value is compared with the last step kept, not with its direct predecessor: 10, 10.8 and
  // 11.6 give the steps 10 and 11.6, because 11.6 lies 1.6 above 10.
  for (double v : values)
    if (steps.empty() || v - steps.back() > 1.0) steps.push_back(v);
  return steps;
}

// Uses the same limit of 1.0 as Steps, so a value that went into the steps finds an index again.
// It works on ascending and descending lists alike; -1 means the value lies on no step.
int StepIndex(const std::vector<double>& steps, double value) {
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (std::abs(steps[i] - value) <= 1.0) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool Box::Near(const Box& other, double tolerance) const {
  return std::abs(x - other.x) <= tolerance && std::abs(y - other.y) <= tolerance &&
         std::abs(w - other.w) <= tolerance && std::abs(h - other.h) <= tolerance;
}

std::uint32_t ParseColour(const std::string& hex) {
  // Nine characters are the hash and eight hex digits, which fit 32 bits, so the cast below loses
  // nothing.
  if (hex.size() != 9 || hex[0] != '#') throw std::runtime_error("not a colour: " + hex);
  return static_cast<std::uint32_t>(std::stoul(hex.substr(1), nullptr, 16));
}

std::string ColourText(std::uint32_t rgba) {
  char text[16];
  // Zero-padded to eight upper-case digits, so 0x0E1320FF becomes "#0E1320FF" and equal colours
  // give equal texts, which lets tests compare the texts and show readable values on a mismatch.
  std::snprintf(text, sizeof text, "#%08X", rgba);
  return text;
}

bool ColoursNear(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {24, 16, 8})
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
  return true;
}

// Expects "rect" to hold x, y, width and height in that order; a missing "rect" throws.
Box RectOf(const nlohmann::json& object) {
  const auto& r = object.at("rect");
  return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

std::string ShownGame(const SceneDump& dump) {
  std::vector<std::string> games;
  for (const auto& o : dump.Objects()) {
    const std::string path = o.at("path");
    // A path without a slash is a top-level object; anything nested is no candidate.
    if (path.find('/') != std::string::npos) continue;
    for (const auto& component : o.at("components"))
      if (component.get<std::string>().starts_with("GameController")) {
        games.push_back(path);
        // Counts an object once even if several of its components start with "GameController". The
        // prefix test also takes in names such as "GameControllerTapMerge".
        break;
      }
  }
  return games.size() == 1 ? games.front() : "(" + std::to_string(games.size()) + " games)";
}

// Counts up from Page0 to the first missing number, so Page0, Page1 and Page3 would give 2. Has
// compares whole path segments, so Page1 is not found through Page10.
int PageCount(const SceneDump& dump) {
  int pages = 0;
  while (dump.Has("Pages/Page" + std::to_string(pages))) ++pages;
  return pages;
}

// Compares whole names: "Brick" does not match "NumberedBrick", which ReadBoard needs to tell
// cells from the bricks on them.
bool HasComponent(const nlohmann::json& object, const std::string& component) {
  for (const auto& c : object.at("components"))
    if (c == component) return true;
  return false;
}

std::uint32_t ColourOf(const nlohmann::json& object) { return ParseColour(object.at("color").get<std::string>()); }

SceneDump SceneDump::Load(const std::filesystem::path& file) { return SceneDump(LoadJson(file)); }

const nlohmann::json* SceneDump::Find(const std::string& suffix) const {
  for (const auto& object : Objects())
    if (EndsWithPath(object.at("path").get<std::string>(), suffix)) return &object;
  return nullptr;
}

std::vector<const nlohmann::json*> SceneDump::WithComponent(const std::string& component,
                                                            const std::string& prefix) const {
  std::vector<const nlohmann::json*> found;
  for (const auto& object : Objects())
    if (HasComponent(object, component) && object.at("path").get<std::string>().rfind(prefix, 0) == 0)
      found.push_back(&object);
  return found;
}

std::string SceneDump::TextOf(const std::string& component, const std::string& prefix) const {
  const auto found = WithComponent(component, prefix);
  if (found.size() != 1 || !found.front()->contains("text")) return "";
  return found.front()->at("text").get<std::string>();
}

// Takes the object's rect in window pixels and writes canvas units. With a canvas of 100 by 200 in
// a window of 300 by 400, the scale is min(3, 2) = 2 and the side bars are 50 wide, so window x
// 150 becomes (150 - 50) / 2 = 50.
std::string SceneDump::ClickOn(const nlohmann::json& object) const {
  // The canvas is fitted into the window keeping its aspect, centred.
  const double canvasW = dump_.at("canvas").at("width").get<double>();
  const double canvasH = dump_.at("canvas").at("height").get<double>();
  const double windowW = dump_.at("window").at("width").get<double>();
  const double windowH = dump_.at("window").at("height").get<double>();
  const double scale = std::min(windowW / canvasW, windowH / canvasH);
  const double left = (windowW - canvasW * scale) / 2, top = (windowH - canvasH * scale) / 2;
  const Box rect = RectOf(object);
  std::ostringstream line;
  line << "click " << std::lround((rect.CentreX() - left) / scale) << " " << std::lround((rect.CentreY() - top) / scale)
       << "\n";
  return line.str();
}

// The object must be a reference into this dump, because it is recognised by address; a copy would
// never match and nothing would count as drawn over it.
std::vector<Pixel> SceneDump::OwnPixels(const nlohmann::json& object, double share) const {
  std::vector<Box> above;
  bool after = false;
  for (const auto& other : Objects()) {
    if (&other == &object) {
      after = true;
      continue;
    }
    if (!after || !Draws(other) || HasComponent(other, "Text")) continue;
    const Box b = RectOf(other);
    // A margin for edges drawn on a pixel shared with the neighbour.
    above.push_back({b.x - 1, b.y - 1, b.w + 2, b.h + 2});
  }
  const Box rect = RectOf(object);
  const double x0 = rect.CentreX() - rect.w * share / 2, y0 = rect.CentreY() - rect.h * share / 2;
  // Caps the samples at about 120 along the shorter side: a 300 by 600 rect with share 0.6 is
  // stepped by 300 * 0.6 / 120 = 1.5. The minimum of 1 keeps a pixel from being taken twice.
  const double step = std::max(1.0, std::min(rect.w, rect.h) * share / 120);
  std::vector<Pixel> pixels;
  for (double y = y0; y < y0 + rect.h * share; y += step) {
    for (double x = x0; x < x0 + rect.w * share; x += step) {
      const Pixel p{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
      const double cx = p.x + 0.5, cy = p.y + 0.5;
      if (std::none_of(above.begin(), above.end(), [&](const Box& b) { return b.Contains(cx, cy); }))
        pixels.push_back(p);
    }
  }
  return pixels;
}

std::vector<int> BoardView::Field() const {
  std::vector<int> field(static_cast<std::size_t>(width * height), 0);
  // Column by column from the bottom: on a board 9 high, cell (1, 0) lands at index 9. Cells
  // without a brick stay 0.
  for (const Brick& b : bricks) field[static_cast<std::size_t>(b.x * height + b.y)] = b.number;
  return field;
}

const BoardView::Cell* BoardView::CellAt(int x, int y) const {
  for (const Cell& c : cells)
    if (c.x == x && c.y == y) return &c;
  return nullptr;
}

const BoardView::Brick* BoardView::BrickAt(int x, int y) const {
  for (const Brick& b : bricks)
    if (b.x == x && b.y == y) return &b;
  return nullptr;
}

BoardView ReadBoard(const SceneDump& dump, const std::string& game) {
  // The trailing slash keeps "Lines" from matching objects of "LinesHexagonal".
  const std::string board = game + "/Board/";
  std::vector<const nlohmann::json*> cellObjects = dump.WithComponent("Brick", board);
  // A board without cells of its own (always full of bricks): the bricks mark the cells.
  if (cellObjects.empty()) cellObjects = dump.WithComponent("NumberedBrick", board);
  std::vector<double> xs, ys;
  for (const auto* c : cellObjects) {
    xs.push_back(RectOf(*c).CentreX());
    ys.push_back(RectOf(*c).CentreY());
  }
  const std::vector<double> columns = Steps(xs);
  std::vector<double> rows = Steps(ys);
  // Window y grows downwards, so the ascending steps start with the top row and must be turned
  // round before any index is taken.
  std::reverse(rows.begin(), rows.end());  // the bottom row first
  BoardView view;
  view.width = static_cast<int>(columns.size());
  view.height = static_cast<int>(rows.size());
  for (const auto* c : cellObjects) {
    const Box r = RectOf(*c);
    view.cells.push_back({StepIndex(columns, r.CentreX()), StepIndex(rows, r.CentreY()), r, ColourOf(*c)});
  }
  const auto& objects = dump.Objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto& o = objects[i];
    if (!HasComponent(o, "NumberedBrick") || o.at("path").get<std::string>().rfind(board, 0) != 0) continue;
    // The number is the text of the brick's label, the next object in the dump.
    const std::string labelPath = o.at("path").get<std::string>() + "/Label";
    int number = 0;
    // Ties a label to its brick by position in the list, so bricks sharing one path still get
    // their own numbers. The scan ends at the first object outside the label; a brick without text
    // keeps 0.
    for (std::size_t j = i + 1; j < objects.size() && objects[j].at("path").get<std::string>().rfind(labelPath, 0) == 0;
         ++j)
      if (objects[j].contains("text")) number = std::atoi(objects[j].at("text").get<std::string>().c_str());
    const Box r = RectOf(o);
    view.bricks.push_back({StepIndex(columns, r.CentreX()), StepIndex(rows, r.CentreY()), number, r, ColourOf(o)});
  }
  // Needs the complete brick list, so it runs last. Where the bricks themselves served as cells,
  // no empties result.
  for (const BoardView::Cell& c : view.cells)
    if (!view.BrickAt(c.x, c.y)) view.empties.push_back(c);
  return view;
}

const nlohmann::json* BoardFace(const SceneDump& dump, const std::string& game) {
  // The last image of the game drawn under the board's middle before the
  // first cell, wherever the game keeps it (on the board or beside it).
  const auto* board = dump.Find(game + "/Board");
  if (!board) return nullptr;
  const Box area = RectOf(*board);
  const nlohmann::json* face = nullptr;
  for (const auto& o : dump.Objects()) {
    const std::string path = o.at("path");
    if (path.rfind(game + "/", 0) != 0) continue;
    // Later matches replace earlier ones, so stopping at the first cell or brick leaves the image
    // directly beneath the cells.
    if (HasComponent(o, "Brick") || HasComponent(o, "NumberedBrick")) break;
    if (o.contains("color") && !HasComponent(o, "Text") && RectOf(o).Contains(area.CentreX(), area.CentreY()))
      face = &o;
  }
  return face;
}

std::string ClickCell(const SceneDump& dump, const BoardView& board, int x, int y) {
  const BoardView::Cell* cell = board.CellAt(x, y);
  if (!cell) throw std::runtime_error("the board has no cell (" + std::to_string(x) + "," + std::to_string(y) + ")");
  // ClickOn reads nothing but "rect", so a bare object with the cell's rectangle is enough.
  return dump.ClickOn(nlohmann::json{{"rect", {cell->rect.x, cell->rect.y, cell->rect.w, cell->rect.h}}});
}

void ExpectBoardDrawn(const BoardView& board, const Picture& shot, int tolerance) {
  auto sample = [&shot](const Box& r) {
    // A rect at x 100 and 60 wide is sampled at x 109.
    return shot.At(static_cast<int>(r.x + r.w * 0.15), static_cast<int>(r.CentreY()));
  };
  for (const auto& b : board.bricks) {
    const std::uint32_t drawn = sample(b.rect);
    EXPECT_TRUE(ColoursNear(drawn, b.colour, tolerance))
        << "brick " << b.number << " at (" << b.x << "," << b.y << ") is drawn " << ColourText(drawn)
        << ", the dump says " << ColourText(b.colour);
  }
  for (const auto& c : board.empties) {
    const std::uint32_t drawn = sample(c.rect);
    EXPECT_TRUE(ColoursNear(drawn, c.colour, tolerance))
        << "empty cell (" << c.x << "," << c.y << ") is drawn " << ColourText(drawn) << ", the dump says "
        << ColourText(c.colour);
  }
}

void ExpectObjectDrawn(const SceneDump& dump, const nlohmann::json& object, const Picture& shot, int tolerance,
                       double share) {
  const std::string path = object.at("path");
  ASSERT_TRUE(object.contains("color")) << path << " draws nothing of its own";
  // A control under the pointer or pressed is painted in its state's colour.
  const std::uint32_t colour =
      object.contains("drawnColor") ? ParseColour(object.at("drawnColor").get<std::string>()) : ColourOf(object);
  // The assertions here leave only this function, and the later steps rely on them: a non-empty
  // pixel list is what makes the most common colour below exist.
  ASSERT_EQ(colour & 0xFF, 0xFFu) << path << " is not opaque: its pixels mix with what lies under it";
  const auto pixels = dump.OwnPixels(object, share);
  ASSERT_FALSE(pixels.empty()) << path << " is covered everywhere by what is drawn after it";
  std::size_t matching = 0;
  std::map<std::uint32_t, int> seen;
  for (const Pixel& p : pixels) {
    const std::uint32_t drawn = shot.At(p.x, p.y);
    if (ColoursNear(drawn, colour, tolerance)) ++matching;
    ++seen[drawn];
  }
  const auto common = std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; });
  // Sixty percent in whole numbers: of 100 pixels at least 60 must match. The rest leaves room for
  // glyphs, which OwnPixels does not exclude.
  EXPECT_GE(matching * 10, pixels.size() * 6)
      << path << ": only " << matching << " of " << pixels.size() << " pixels inside " << object.at("rect")
      << " have the dump's colour " << ColourText(colour) << "; the most common one drawn there is "
      << ColourText(common->first);
}

void ExpectDrawnAsDumped(const SceneDump& dump, const std::string& suffix, const Picture& shot, int tolerance) {
  const auto* object = dump.Find(suffix);
  ASSERT_NE(object, nullptr) << suffix << " is not in the dump";
  ExpectObjectDrawn(dump, *object, shot, tolerance);
}

// Uses the same index order as BoardView::Field, so the given cells must lie within width and
// height.
std::vector<int> SquareField(const std::map<std::pair<int, int>, int>& numbers, int width, int height) {
  std::vector<int> field(static_cast<std::size_t>(width * height), 0);
  for (const auto& [cell, number] : numbers)
    field[static_cast<std::size_t>(cell.first * height + cell.second)] = number;
  return field;
}

void GameE2eTest::SetUp() {
  std::string why;
  if (xvfb_.Start(why)) display_ = xvfb_.Display();
  // A returning player, who has seen the how-to of every game that --help lists.
  const auto help = RunGame({"--help"});
  ASSERT_EQ(help.exitStatus, 0) << Describe(help);
  nlohmann::json seen = nlohmann::json::object();
  std::istringstream lines(help.out);
  bool inGames = false;
  for (std::string line; std::getline(lines, line);) {
    // Reads the indented lines after the "Games" heading and stops at the first line that is not
    // indented. The first word is the id, so "  Lines" yields the key "HowToSeen.Lines".
    if (line.rfind("Games", 0) == 0) {
      inGames = true;
    } else if (inGames && line.rfind("  ", 0) == 0) {
      std::istringstream words(line);
      std::string id;
      words >> id;
      seen["HowToSeen." + id] = 1;
    } else if (inGames) {
      break;
    }
  }
  ASSERT_FALSE(seen.empty()) << "--help lists no games:\n" << help.out;
  // Kept so that MarkHowTosSeen can seed another data directory without asking for the help again.
  howTosSeen_ = seen;
  ASSERT_NO_FATAL_FAILURE(ImportSaves(seen));
  WriteText(Work("ads.json"), R"({
  "enabled": true, "loadDelaySeconds": 0.2, "interstitialSeconds": 1, "interstitialCloseDelaySeconds": 0.2,
  "rewardedSeconds": 1,
  "units": {"banner": "house-banner", "interstitial": "house-interstitial", "rewarded": "house-rewarded"},
  "placements": ["video", "rewardedVideo", "banner"], "rewardedPlacement": "rewardedVideo"
})");
}

void GameE2eTest::TearDown() {
  xvfb_.Stop();
  display_.clear();
}

void GameE2eTest::ImportSaves(const nlohmann::json& saves, const std::filesystem::path& dataDir) {
  WriteText(Work("import.json"), saves.dump());
  std::vector<std::string> arguments = {"--import-saves", Work("import.json").string()};
  if (!dataDir.empty()) arguments.push_back("--data-dir=" + dataDir.string());
  const auto result = RunGame(std::move(arguments));
  ASSERT_EQ(result.exitStatus, 0) << Describe(result);
}

void GameE2eTest::MarkHowTosSeen(const std::filesystem::path& dataDir) { ImportSaves(howTosSeen_, dataDir); }

nlohmann::json GameE2eTest::ExportSaves() {
  const auto result = RunGame({"--export-saves"});
  EXPECT_EQ(result.exitStatus, 0) << Describe(result);
  // Parsing without exceptions gives a discarded value on malformed output, which GameRecord then
  // turns into null through its is_object test.
  return nlohmann::json::parse(result.out, nullptr, false);
}

nlohmann::json GameE2eTest::Progress() { return GameRecord("UserProgress"); }

nlohmann::json GameE2eTest::GameRecord(const std::string& id) {
  const auto saves = ExportSaves();
  if (!saves.is_object() || !saves.contains(id) || !saves[id].is_string()) return nullptr;
  // A record is itself JSON stored as a string inside the saves, hence the second parse.
  return nlohmann::json::parse(saves[id].get<std::string>(), nullptr, false);
}

void GameE2eTest::Play(const std::string& script, std::vector<std::string> arguments) {
  WriteText(Work("script.txt"), script);
  // Inserted at the front, so the caller's own arguments follow the script and the seed.
  arguments.insert(arguments.begin(), {"--script", Work("script.txt").string(), "--seed", std::to_string(seed_)});
  const auto result = RunGame(std::move(arguments), "", {{"NUMBRICKS_AD_SETTINGS", Work("ads.json").string()}});
  ASSERT_EQ(result.exitStatus, 0) << Describe(result) << "\n--- script ---\n" << script;
}

Picture GameE2eTest::Shot(const std::string& name) const {
  std::string error;
  auto picture = LoadPng(Work(name), error);
  // Throws because a gtest ASSERT cannot be used in a function that returns a value.
  if (!picture) throw std::runtime_error(error);
  return *picture;
}

}  // namespace e2e
