/*
 * Builds a simple scene from a camera, a canvas, two coloured panels and a title, and registers
 * its builder under the main scene's name. The scene holds no game logic.
 */
#include "app/placeholder_scene.h"

#include "content/content.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/camera.h"
#include "engine/ui/graphic.h"

namespace numbricks::app {

namespace {

// The new object becomes a child of parent, and the reference returned lets a caller add more to
// it.
engine::GameObject& Panel(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Vec2 position,
                          engine::Vec2 size, engine::Rgba color) {
  engine::GameObject& object = scene.CreateObject(name, &parent);
  object.rect.anchoredPosition = position;
  object.rect.sizeDelta = size;
  object.AddComponent<engine::ui::Image>().color = color;
  return object;
}

void BuildPlaceholder(engine::Scene& scene) {
  scene.CreateObject("Main Camera").AddComponent<engine::ui::Camera>();
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.rect.Stretch();
  canvas.AddComponent<engine::ui::Canvas>();
  // Sized from the runtime's reference resolution, so the background follows a change of that
  // resolution, while the board and title keep fixed sizes.
  Panel(scene, canvas, "Background", {0, 0}, scene.GetRuntime().ReferenceResolution(), engine::Rgba::Hex(0x2b2d42));
  Panel(scene, canvas, "Board", {0, 0}, {900, 900}, engine::Rgba::Hex(0xedf2f4));
  engine::GameObject& title = scene.CreateObject("Title", &canvas);
  title.rect.anchoredPosition = {0, 700};
  title.rect.sizeDelta = {900, 160};
  auto& text = title.AddComponent<engine::ui::Text>();
  text.text = "Numbricks";
  text.fontSize = 96;
  text.color = engine::Rgba::Hex(0xef233c);
}

}  // namespace

void RegisterPlaceholderScene(engine::Runtime& runtime) {
  runtime.RegisterScene(content::kMainScene, BuildPlaceholder);
}

}  // namespace numbricks::app
