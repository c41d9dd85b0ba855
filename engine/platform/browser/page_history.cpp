#include "engine/platform/browser/page_history.h"

#include <emscripten.h>

namespace engine::browser {

namespace {

// The page forgets what it heard when the back gesture took its entry, so
// a view that is still open after that gets its entry again.
EM_JS(void, TellPage, (int count), {
  if (Module.numbricksOpenViews === count) return;
  Module.numbricksOpenViews = count;
  if (Module.onOpenViews) Module.onOpenViews(count);
});

}  // namespace

void ShowOpenViews(int count) { TellPage(count); }

}  // namespace engine::browser
