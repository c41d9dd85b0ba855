/*
 * Turns a scene dump into a grid of numbered bricks. ReadFallingBoard takes the cell size from the
 * first column strip, maps brick centres to cells and gets numbers through LabelNumber; Field
 * flattens the result. The view points into the dump, which must outlive any use of those
 * pointers.
 */
#include "e2e/falling_board_view.h"

#include <cmath>
#include <cstdlib>

namespace e2e {
namespace {

// The text of the object's label: the next objects in the dump are its
// children, and every brick has the same path.
int LabelNumber(const SceneDump& dump, const nlohmann::json& object) {
  const auto& objects = dump.Objects();
  const std::string label = object.at("path").get<std::string>() + "/Label";
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    // Matched by address: the object must be an element of this dump, as a copy would give 0.
    if (&*it != &object) continue;
    for (++it; it != objects.end() && it->at("path").get<std::string>().rfind(label, 0) == 0; ++it)
      if (it->contains("text")) return std::atoi(it->at("text").get<std::string>().c_str());
    return 0;
  }
  return 0;
}

}  // namespace

std::vector<int> FallingBoardView::Field() const {
  std::vector<int> field(static_cast<std::size_t>(width * height), 0);
  // With height 7, cell (2, 6) lands at 2 * 7 + 6 = 20.
  for (const Brick& b : bricks) field[static_cast<std::size_t>(b.x * height + b.y)] = b.number;
  return field;
}

FallingBoardView ReadFallingBoard(const SceneDump& dump, const std::string& game) {
  FallingBoardView view;
  const auto strips = dump.WithComponent("Image", game + "/Board/Columns/Column");
  const auto* board = dump.Find(game + "/Board");
  if (strips.empty() || !board) return view;
  const Box area = RectOf(*board);
  const double cell = RectOf(*strips.front()).w;
  view.width = static_cast<int>(strips.size());
  view.height = static_cast<int>(std::lround(area.h / cell));
  for (const auto* o : dump.WithComponent("NumberedBrick", game + "/Board/")) {
    const Box r = RectOf(*o);
    if (o->at("name") == "Ghost") {
      view.ghost = o;
      continue;
    }
    const int x = static_cast<int>(std::floor((r.CentreX() - area.x) / cell));
    // Rows count up from the bottom edge: with area.y 0, area.h 700 and cell 100, a centre at 650
    // gives row 0.
    const int y = static_cast<int>(std::floor((area.y + area.h - r.CentreY()) / cell));
    view.bricks.push_back({x, y, LabelNumber(dump, *o), o});
  }
  // Unless exactly one preview is found, next stays 0.
  if (const auto previews = dump.WithComponent("NumberedBrick", game + "/NextBrick/"); previews.size() == 1)
    view.next = LabelNumber(dump, *previews.front());
  return view;
}

}  // namespace e2e
