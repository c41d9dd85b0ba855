#pragma once
// Shows the coin balance and follows every change of the progress record,
// counting up to a rise and down to a purchase.

#include "hud/counting_label.h"

namespace numbricks {

class CoinsCounter : public CountingLabel {
 public:
  // A coin on its way to the counter lands in `seconds`: the rise it brought
  // ends as it lands instead of before.
  void ExpectCoinIn(float seconds) { EndCountIn(seconds); }

  std::string TypeName() const override { return "CoinsCounter"; }

 protected:
  void Start() override;

 private:
  void OnProgressUpdate();
};

}  // namespace numbricks
