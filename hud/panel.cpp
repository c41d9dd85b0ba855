#include "hud/panel.h"

namespace numbricks {

void Panel::Show() {
  if (auto* shown = content.Get()) shown->SetActive(true);
}

void Panel::Hide() {
  if (auto* shown = content.Get()) shown->SetActive(false);
}

void Panel::OnOptionsToggleClick(bool value) {
  if (value) {
    // Before the content shows: its scope hands the focus over as it opens.
    if (auto* shown = content.Get())
      if (auto* scope = shown->GetComponent<engine::ui::FocusScope>()) scope->firstFocus = DefaultFocus();
    Show();
  } else {
    Hide();
  }
}

void Panel::Close() {
  // A toggle that is already off reports no change, so closing a closed
  // panel does nothing.
  if (auto* toggle = showToggle.Get()) toggle->SetIsOn(false);
}

void Panel::SetUp() {
  if (auto* toggle = showToggle.Get())
    toggle->ValueChanged.Subscribe(*this, [this](bool value) { OnOptionsToggleClick(value); });
  for (const auto& button : hideButtons)
    if (auto* hide = button.Get()) hide->Clicked.Subscribe(*this, [this] { Close(); });
  if (auto* shown = content.Get(); shown && !shown->GetComponent<engine::ui::FocusScope>())
    shown->AddComponent<engine::ui::FocusScope>();
}

}  // namespace numbricks
