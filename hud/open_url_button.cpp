/*
 * Binds to the button on the same object, if there is one, and passes url to the runtime on each
 * click.
 */
#include "hud/open_url_button.h"

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"

namespace numbricks {

void OpenUrlButton::Start() {
  if (auto* button = gameObject().GetComponent<engine::ui::Button>())
    button->onClick.Subscribe(*this, [this] { OnClick(); });
}

void OpenUrlButton::OnClick() { runtime().OpenUrl(url); }

}  // namespace numbricks
