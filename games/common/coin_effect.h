#pragma once
// The name of the coin effect every game plays where a merge dropped a coin,
// and how long a copy of it lives.

namespace numbricks {

inline constexpr const char* kCoinEffect = "CoinVFX";
inline constexpr float kCoinEffectLifetime = 1.5f;

// The "+N" a merge shows at its brick, and how long a copy of it lives.
inline constexpr const char* kScoreGainEffect = "ScoreGain";
inline constexpr float kScoreGainLifetime = 0.8f;

}  // namespace numbricks
