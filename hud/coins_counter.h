#pragma once
// Shows the coin balance and redraws on every change of the progress record.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/graphic.h"

namespace numbricks {

class CoinsCounter : public engine::Component {
 public:
  std::string TypeName() const override { return "CoinsCounter"; }

 protected:
  void Start() override;
  void OnDestroy() override { progressUpdate_.Disconnect(); }

 private:
  void OnProgressUpdate();

  engine::Ref<engine::ui::Text> label_;
  engine::ScopedConnection progressUpdate_;
};

}  // namespace numbricks
