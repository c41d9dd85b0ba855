#pragma once
// A table of synthesised effects: each a name and the code that makes its
// samples. The shared sounds and every game's own keep theirs this way, and
// all of them make and register clips alike.

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"

namespace numbricks::art {

struct SoundRecipe {
  std::string_view name;
  std::vector<float> (*make)();
};

// The names of a table, in its order.
template <std::size_t N>
constexpr std::array<std::string_view, N> RecipeNames(const std::array<SoundRecipe, N>& recipes) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = recipes[i].name;
  return names;
}

// The named effect of the table, unsynthesised until first played; nullptr
// for a name the table does not hold.
std::shared_ptr<const engine::AudioClip> MakeFromRecipes(std::span<const SoundRecipe> recipes,
                                                         const std::string& name);

// Registers every effect of the table as an AudioClip asset under its name.
void RegisterRecipes(engine::Assets& assets, std::span<const SoundRecipe> recipes);

}  // namespace numbricks::art
