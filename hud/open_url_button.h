#pragma once
// Opens a link with the platform's handler for links.

#include <string>

#include "engine/core/component.h"

namespace numbricks {

class OpenUrlButton : public engine::Component {
 public:
  // Set in the scene.
  std::string url;

  void OnClick();

  std::string TypeName() const override { return "OpenUrlButton"; }

 protected:
  // Binds the click of the button on the same object.
  void Start() override;
};

}  // namespace numbricks
