#pragma once
// The scene dump: what a script's `dump` writes, so tests can find objects,
// their texts, colours and where they sit in the window without reading pixels.
//
//   {"canvas": {"width": 1080, "height": 1920},
//    "window": {"width": W, "height": H},
//    "focus": {"path": "Screen/Controls/Pause", "name": "Pause", "ring": true},
//    "objects": [{"path": "Canvas/Board", "name": "Board",
//                 "components": ["Image", "Button"],
//                 "rect": [x, y, width, height],   // window pixels, origin top left
//                 "text": "...", "color": "#RRGGBBAA",
//                 "state": "hovered", "drawnColor": "#RRGGBBAA"}, ...]}
//
// Objects come in drawing order (top-level trees by canvas sorting order, each
// tree parents first), which is also the order hit tests see them, topmost
// last. Only objects active in the hierarchy are listed. "text" appears on
// objects with a Text, "color" on those with an Image or a Text. Controls
// (buttons, toggles) carry their "state" ("normal", "hovered", "pressed"),
// and out of the normal state the "drawnColor" their face is painted in.
// "focus" names the control the keyboard focus is on (null when none), and
// whether its ring shows; that control's entry carries "focused": true.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/ui/screen_style.h"

namespace engine {
class Scene;
}

namespace numbricks::app {

struct DumpGeometry {
  engine::Vec2 canvasSize = engine::ui::kScreenStyle.canvas.portrait;
  int windowWidth = 0;
  int windowHeight = 0;
  // Canvas point (origin bottom left) to window pixel (origin top left).
  std::function<engine::Vec2(engine::Vec2)> canvasToWindow;
};

nlohmann::ordered_json DumpScene(const engine::Scene& scene, const DumpGeometry& geometry);

// Writes the dump as indented JSON; false with the reason in error.
bool WriteSceneDump(const std::string& path, const nlohmann::ordered_json& dump, std::string& error);

}  // namespace numbricks::app
