/*
 * Turns a scene into ordered JSON and writes that JSON to a file as a separate step. DumpScene
 * walks the draw order once, skips objects on their way out, and lets DumpObject describe the
 * others, with WindowRect mapping their corners through the caller's geometry. The focused control
 * is looked up before the walk, so its entry can be marked by comparing pointers. Keys land in the
 * file in the order they are assigned, so moving an assignment changes the output.
 */
#include "app/scene_dump.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/ui/camera.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/selectable.h"

namespace numbricks::app {

namespace {

// Hundredths of a pixel are plenty and keep dumps readable and diffable.
double Tidy(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

// The box around the mapped corners, as [x, y, width, height]. Minimum and maximum are taken after
// mapping because the vertical axis flips: at half scale on a canvas 1920 high, corners (100,
// 1820) and (300, 1920) map to (50, 50) and (150, 0), giving [50, 0, 100, 50]. A rotated object
// gets its enclosing upright box.
nlohmann::ordered_json WindowRect(const engine::GameObject& object, const DumpGeometry& geometry) {
  const auto corners = engine::layout::WorldCorners(object);
  engine::Vec2 low = geometry.canvasToWindow(corners[0]);
  engine::Vec2 high = low;
  for (const engine::Vec2& corner : corners) {
    const engine::Vec2 p = geometry.canvasToWindow(corner);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  // Sizes are rounded from the exact edges, not from the rounded ones, so x plus width can be a
  // hundredth off the right edge: 0.004 to 10.006 gives x 0 and width 10, not 10.01.
  return {Tidy(low.x), Tidy(low.y), Tidy(high.x - low.x), Tidy(high.y - low.y)};
}

nlohmann::ordered_json DumpObject(const engine::GameObject& object, const DumpGeometry& geometry,
                                  const engine::ui::Selectable* focused) {
  nlohmann::ordered_json entry;
  entry["path"] = object.Path();
  entry["name"] = object.Name();
  auto components = nlohmann::ordered_json::array();
  for (const auto& component : object.Components()) components.push_back(component->TypeName());
  entry["components"] = std::move(components);
  entry["rect"] = WindowRect(object, geometry);
  if (const auto* text = object.GetComponent<engine::ui::Text>()) entry["text"] = text->text;
  // An Image wins over a Text on the same object; the colour found here is also the base for
  // drawnColor below.
  const engine::ui::Graphic* graphic = object.GetComponent<engine::ui::Image>();
  if (!graphic) graphic = object.GetComponent<engine::ui::Text>();
  if (graphic) entry["color"] = graphic->color.ToHex();
  if (const auto* control = object.GetComponent<engine::ui::Selectable>()) {
    using State = engine::ui::Selectable::State;
    const State state = control->CurrentState();
    entry["state"] = state == State::Pressed ? "pressed" : state == State::Hovered ? "hovered" : "normal";
    // A control without an Image or Text on its own object reports its state but no drawnColor,
    // even if a child carries the face.
    if (graphic && state != State::Normal) entry["drawnColor"] = control->StateColor(graphic->color).ToHex();
    if (control == focused) entry["focused"] = true;
  }
  return entry;
}

// What the player reads on a control: its first text, depth first. Controls
// made from one prefab (the theme tiles) share a path and a name, so this is
// what tells them apart in a dump.
std::string ControlLabel(const engine::GameObject& control) {
  // Empty texts are passed over, so a control whose first text is blank is labelled by the next
  // one that has content.
  for (const engine::ui::Text* text : control.GetComponentsInChildren<engine::ui::Text>())
    if (!text->text.empty()) return text->text;
  return {};
}

// Gives JSON null when nothing has the focus, and leaves the label out when the control has no
// text to read. The ring is reported separately, since a control can hold the focus without
// showing it.
nlohmann::ordered_json DumpFocus(engine::ui::KeyboardFocus& focus) {
  const engine::ui::Selectable* focused = focus.Focused();
  if (!focused) return nullptr;
  nlohmann::ordered_json entry{{"path", focused->gameObject().Path()}, {"name", focused->gameObject().Name()}};
  if (std::string label = ControlLabel(focused->gameObject()); !label.empty()) entry["label"] = std::move(label);
  entry["ring"] = focus.RingShown();
  return entry;
}

// Marked for destruction, itself or through a parent: already gone as far as
// the player can tell.
bool GoingAway(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->Parent())
    if (o->IsBeingDestroyed()) return true;
  return false;
}

}  // namespace

// The geometry must carry a canvasToWindow function: it is called for the corners of the listed
// objects, and an empty std::function throws when called.
nlohmann::ordered_json DumpScene(const engine::Scene& scene, const DumpGeometry& geometry) {
  nlohmann::ordered_json dump;
  dump["canvas"] = {{"width", std::lround(geometry.canvasSize.x)}, {"height", std::lround(geometry.canvasSize.y)}};
  dump["window"] = {{"width", geometry.windowWidth}, {"height", geometry.windowHeight}};
  // The control the keys act on, and whether the player sees its ring.
  auto& focus = engine::ui::KeyboardFocus::Current(scene.GetRuntime());
  const engine::ui::Selectable* focused = focus.Focused();
  dump["focus"] = DumpFocus(focus);
  auto objects = nlohmann::ordered_json::array();
  // What the screen is cleared to: the first active camera's colour.
  nlohmann::ordered_json background(nullptr);
  for (const engine::ui::DrawItem& item : engine::ui::DrawOrder(scene)) {
    // Skipped before the camera check too, so a camera that is being destroyed cannot set the
    // background.
    if (GoingAway(*item.object)) continue;
    objects.push_back(DumpObject(*item.object, geometry, focused));
    const auto* camera = item.object->GetComponent<engine::ui::Camera>();
    // The null value doubles as "not found yet": the first enabled camera in drawing order sets it
    // and later ones are ignored. Without one, the dump says null.
    if (background.is_null() && camera && camera->Enabled()) background = camera->backgroundColor.ToHex();
  }
  dump["background"] = std::move(background);
  dump["objects"] = std::move(objects);
  return dump;
}

bool WriteSceneDump(const std::string& path, const nlohmann::ordered_json& dump, std::string& error) {
  // Replaces an existing file; binary mode keeps the line ends the same on every platform.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  const std::string text = dump.dump(2) + '\n';
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // The close comes first in the condition so that it also happens after a short write. Its result
  // counts because buffered bytes may only fail to reach the disk at that point.
  if (std::fclose(file) != 0 || !written) {
    error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace numbricks::app
