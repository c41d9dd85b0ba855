#pragma once
// Sums and products of numbers, scores and coins that stop at the largest int
// instead of wrapping round to a negative value: a board may keep merging
// long after its numbers left any range a player reaches.

#include <climits>
#include <cstdint>

namespace numbricks {

constexpr int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

constexpr int SaturatingMul(int a, int b) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  if (product > INT_MAX) return INT_MAX;
  if (product < INT_MIN) return INT_MIN;
  return static_cast<int>(product);
}

}  // namespace numbricks
