/*
 * A click on the button of the same object asks the runtime to quit; without a button nothing is
 * subscribed.
 */
#include "hud/quit_button.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"

namespace numbricks {

void QuitButton::Start() {
  if (auto* button = gameObject().GetComponent<engine::ui::Button>())
    button->Clicked.Subscribe(*this, [this] { OnClick(); });
}

void QuitButton::OnClick() { runtime().Quit(); }

}  // namespace numbricks
