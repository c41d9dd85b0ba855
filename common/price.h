#pragma once
// What an item costs: coins to pay or rewarded ads to watch; 0 means free.

#include <cstdint>

namespace numbricks {

enum class PriceType : std::int32_t { Coins = 0, Ads = 1 };

struct Price {
  PriceType type = PriceType::Coins;
  std::int32_t value = 0;

  friend bool operator==(const Price&, const Price&) = default;
};

}  // namespace numbricks
