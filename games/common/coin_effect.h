#pragma once
// The name of the coin effect every game plays where a merge dropped a coin,
// and how long a copy of it lives.

namespace numbricks {

inline constexpr const char* kCoinEffect = "CoinVFX";
inline constexpr float kCoinEffectLifetime = 1.5f;

}  // namespace numbricks
