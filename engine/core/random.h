#pragma once
// The one seedable random source. Integer ranges exclude the upper bound;
// float ranges include both bounds.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) : engine_(seed) {}

  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // The whole state, as a value, and back: what is drawn after
  // SetState(State()) is what would have been drawn then. A move keeps one,
  // so it is a copy of the engine rather than its text (formatting a few
  // hundred numbers each move halved the bots' pace).
  struct Snapshot {
    std::mt19937_64 engine;
  };
  Snapshot State() const { return {engine_}; }
  void SetState(const Snapshot& state) { engine_ = state.engine; }

  // Uniform in [low, high); returns low when the range is empty.
  int Range(int low, int high) {
    if (high <= low) return low;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = engine_.max() - (engine_.max() % span);
    std::uint64_t draw;
    do draw = engine_(); while (draw >= limit);
    return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
  }

  // Uniform in [low, high], both ends reachable.
  float Range(float low, float high) {
    const double unit = static_cast<double>(engine_() >> 11) / static_cast<double>((1ULL << 53) - 1);
    return static_cast<float>(low + (high - low) * unit);
  }

  // Uniform in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
