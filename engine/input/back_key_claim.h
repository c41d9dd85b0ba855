#pragma once
// A claim on the back key (Escape) while this component is enabled on an
// active object. The back key closes an open view first; with none open it
// goes to the latest claim, and only with no claim does it pause the game.
// A game claims it while something of its own is up that the key should put
// away (a figure held with the keys), so one press never does both.
// Claims stack: the one enabled last takes the key until it goes.

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

class BackKeyClaim : public Component {
 public:
  // Raised when the back key is this claim's.
  Signal<BackKeyClaim> Pressed;

  std::string TypeName() const override { return "BackKeyClaim"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The input hands the key to the claim that holds it (Input::PressBackKey).
  friend class Input;
  void Press() { Pressed.Raise(); }
};

}  // namespace engine
