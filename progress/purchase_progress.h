#pragma once
// How many rewarded ads the player has watched toward one item.

#include <string>

namespace numbricks {

struct PurchaseProgress {
  std::string item;
  int value = 0;

  friend bool operator==(const PurchaseProgress&, const PurchaseProgress&) = default;
};

}  // namespace numbricks
