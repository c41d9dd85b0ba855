#pragma once
// The strip at the bottom that the banner ad takes: the space is kept from
// the start so the screen does not jump, and the house banner's caption
// shows once the advertising controller's banner has loaded.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "shell/ads_controller.h"

namespace numbricks::content {

class BannerSlot : public engine::Component {
 public:
  engine::Ref<AdsController> ads;
  engine::Ref<engine::GameObject> loadedView;

  std::string TypeName() const override { return "BannerSlot"; }

 protected:
  void Frame() override;
};

}  // namespace numbricks::content
