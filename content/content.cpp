#include "content/content.h"

#include "content/sounds.h"
#include "content/themes.h"
#include "engine/runtime.h"

namespace numbricks::content {

void RegisterContent(engine::Runtime& runtime) {
  RegisterSounds(runtime.GetAssets());
  RegisterThemes(runtime.GetAssets());
}

}  // namespace numbricks::content
