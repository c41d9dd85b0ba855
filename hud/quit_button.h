#pragma once
// Asks the platform to end the application (a platform may ignore it).

#include "engine/core/component.h"

namespace numbricks {

class QuitButton : public engine::Component {
 public:
  void OnClick();

  std::string TypeName() const override { return "QuitButton"; }

 protected:
  // Binds the click of the button on the same object.
  void Start() override;
};

}  // namespace numbricks
