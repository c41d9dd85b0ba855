/*
 * Asks the runtime to quit when the button on the same object is clicked; without a button nothing
 * is bound.
 */
#include "hud/quit_button.h"

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"

namespace numbricks {

void QuitButton::Start() {
  if (auto* button = gameObject().GetComponent<engine::ui::Button>())
    button->onClick.Subscribe(*this, [this] { OnClick(); });
}

void QuitButton::OnClick() { runtime().Quit(); }

}  // namespace numbricks
