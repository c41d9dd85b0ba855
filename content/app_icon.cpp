#include "content/app_icon.h"

#include <algorithm>

#include "board/numbered_brick.h"
#include "games/template/brick_prefab.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/camera.h"
#include "engine/ui/graphic.h"

namespace numbricks::content {
namespace {

// The brick leaves a sixteenth of the square free on each side, as icon
// themes expect, and never less than a pixel.
constexpr float kMarginShare = 1.0f / 16;
// One digit has room for a larger number than the board's five-digit
// sizing gives it, and small icons need every pixel of it.
constexpr float kNumberShare = 0.62f;

void BuildAppIcon(engine::Scene& scene) {
  const float side = std::min(scene.GetRuntime().ReferenceResolution().x, scene.GetRuntime().ReferenceResolution().y);
  const float cell = side - 2 * std::max(1.0f, side * kMarginShare);

  scene.CreateObject("Camera").AddComponent<engine::ui::Camera>().backgroundColor = engine::Rgba{0, 0, 0, 0};
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.rect.Stretch();
  canvas.AddComponent<engine::ui::Canvas>();

  auto* brick = scene.Instantiate<NumberedBrick>(*BrickPrefab(cell), &canvas);
  brick->growIn = false;  // the icon is one frame: the brick at rest
  brick->SetNumber(kAppIconNumber);
  // The colour the lines game gives this number: one colour per doubling.
  brick->SetColorIndex(engine::mathf::RoundToInt(engine::mathf::Log(static_cast<float>(kAppIconNumber), 2.0f)));
  if (brick->label) brick->label->fontSize = cell * kNumberShare;
}

}  // namespace

void RegisterAppIconScene(engine::Runtime& runtime) { runtime.RegisterScene(kAppIconScene, BuildAppIcon); }

}  // namespace numbricks::content
