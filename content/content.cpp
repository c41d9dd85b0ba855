#include "content/content.h"

#include "content/ad_look.h"
#include "content/lines_content.h"
#include "content/lines_scene.h"
#include "content/main_scene.h"
#include "content/sounds.h"
#include "content/themes.h"
#include "engine/runtime.h"

namespace numbricks::content {

void RegisterContent(engine::Runtime& runtime) {
  engine::Assets& assets = runtime.GetAssets();
  RegisterSounds(assets);
  RegisterThemes(assets);
  RegisterLinesContent(assets);
  RegisterLinesScene(runtime);
  RegisterMainScene(runtime);
  RegisterAdLook(runtime);
}

}  // namespace numbricks::content
