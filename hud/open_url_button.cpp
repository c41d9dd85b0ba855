/*
 * Each click hands the url held at that moment to the runtime; without a button on the object
 * nothing is subscribed.
 */
#include "hud/open_url_button.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"

namespace numbricks {

void OpenUrlButton::Start() {
  if (auto* button = gameObject().GetComponent<engine::ui::Button>())
    button->Clicked.Subscribe(*this, [this] { OnClick(); });
}

void OpenUrlButton::OnClick() { runtime().OpenUrl(url); }

}  // namespace numbricks
