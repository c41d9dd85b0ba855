#include "art/sounds.h"

#include <array>
#include <vector>

#include "art/sound_recipes.h"
#include "art/synth.h"

namespace numbricks::art {

namespace {

// A coin dropping: a high ping with a slightly inharmonic shimmer and a second spark.
std::vector<float> Coin() {
  Synth s(0.3f);
  s.Add({0, 0.3f, 2093, 2093, 1.0f, 12, 0.002f});
  s.Add({0, 0.3f, 5776, 5776, 0.25f, 25, 0.002f});
  s.Add({0.05f, 0.25f, 3136, 3136, 0.6f, 14, 0.002f});
  return std::move(s).Finish(0.45f);
}

// A move without a path: a low, short buzz from a few odd harmonics.
std::vector<float> NoPath() {
  Synth s(0.26f);
  for (int n = 1; n <= 9; n += 2) {
    const auto k = static_cast<float>(n);
    s.Add({0, 0.26f, 115 * k, 100 * k, 1.0f / k, 4, 0.012f});
  }
  return std::move(s).Finish(0.4f);
}

// A user-interface button: a brief tick.
std::vector<float> Button() {
  Synth s(0.04f);
  s.Add({0, 0.04f, 1600, 1500, 1.0f, 90, 0.0015f});
  s.AddNoise(0, 0.012f, 0.15f, 150, 0.6f);
  return std::move(s).Finish(0.4f);
}

constexpr std::array kRecipes{
    SoundRecipe{"Coin", &Coin},
    SoundRecipe{"NoPath", &NoPath},
    SoundRecipe{"Button", &Button},
};

constexpr auto kNames = RecipeNames(kRecipes);

}  // namespace

std::span<const std::string_view> SoundNames() { return kNames; }

std::shared_ptr<const engine::AudioClip> MakeSound(const std::string& name) { return MakeFromRecipes(kRecipes, name); }

void RegisterSounds(engine::Assets& assets) { RegisterRecipes(assets, kRecipes); }

}  // namespace numbricks::art
