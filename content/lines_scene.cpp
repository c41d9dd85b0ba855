/*
 * Registers two scenes that each hold one lines game, square or hexagonal, without the HUD and
 * menus of the main scene. Both go through one builder, which makes a camera, then a canvas with a
 * themed background and the game under it.
 */
#include "content/lines_scene.h"

#include <string>

#include "content/lines_content.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/camera.h"
#include "engine/ui/graphic.h"
#include "themes/set_camera_color.h"
#include "themes/set_theme_color.h"

namespace numbricks::content {
namespace {

void BuildLinesScene(engine::Scene& scene, bool hexagonal, const std::string& gameId) {
  engine::GameObject& camera = scene.CreateObject("Main Camera");
  camera.AddComponent<engine::ui::Camera>();
  camera.AddComponent<SetCameraColor>();
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.rect.Stretch();
  canvas.AddComponent<engine::ui::Canvas>();

  engine::GameObject& background = scene.CreateObject("Background", &canvas);
  background.rect.Stretch();
  // The background fills the canvas, so it is kept from taking taps meant for the board.
  background.AddComponent<engine::ui::Image>().raycastTarget = false;
  background.AddComponent<SetThemeColor>().colorType = SetThemeColor::ColorType::Background;

  // The game's id is its object name: the key of its saved record.
  scene.Instantiate(*LinesGamePrefab(hexagonal), &canvas).SetName(gameId);
}

}  // namespace

void RegisterLinesScene(engine::Runtime& runtime) {
  // The scene's name doubles as the game's id and equals the id in LinesGame(), so renaming it
  // also changes the record's key.
  runtime.RegisterScene(kLinesScene, [](engine::Scene& scene) { BuildLinesScene(scene, false, kLinesScene); });
  runtime.RegisterScene(kLinesHexagonalScene,
                        [](engine::Scene& scene) { BuildLinesScene(scene, true, kLinesHexagonalScene); });
}

}  // namespace numbricks::content
