#include "art/sounds.h"

#include <array>
#include <vector>

#include "art/synth.h"

namespace numbricks::art {

namespace {

// Selecting a brick: a soft, short blip.
std::vector<float> Click() {
  Synth s(0.07f);
  s.Add({0, 0.07f, 1100, 980, 1.0f, 45, 0.003f});
  s.Add({0, 0.07f, 2200, 1960, 0.2f, 70, 0.003f});
  return std::move(s).Finish(0.5f);
}

// A brick settling on the board: a falling low tone with a dull knock.
std::vector<float> Landing() {
  Synth s(0.2f);
  s.Add({0, 0.2f, 190, 65, 1.0f, 18, 0.004f});
  s.Add({0, 0.2f, 380, 130, 0.25f, 30, 0.004f});
  s.AddNoise(0, 0.04f, 0.3f, 80, 0.92f);
  return std::move(s).Finish(0.7f);
}

// Bricks joining: two bright notes a fifth apart, the second answering the first.
std::vector<float> Merging() {
  Synth s(0.36f);
  AddChime(s, 0, 0.2f, 880.0f, 0.8f, 14);
  AddChime(s, 0.09f, 0.27f, 1318.5f, 1.0f, 10);
  return std::move(s).Finish(0.55f);
}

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

struct Recipe {
  std::string_view name;
  std::vector<float> (*make)();
};

constexpr std::array kRecipes{
    Recipe{"Click", &Click},   Recipe{"Landing", &Landing}, Recipe{"Merging", &Merging},
    Recipe{"Coin", &Coin},     Recipe{"NoPath", &NoPath},   Recipe{"Button", &Button},
};

constexpr auto kNames = [] {
  std::array<std::string_view, kRecipes.size()> names{};
  for (std::size_t i = 0; i < kRecipes.size(); ++i) names[i] = kRecipes[i].name;
  return names;
}();

}  // namespace

std::span<const std::string_view> SoundNames() { return kNames; }

std::shared_ptr<const engine::AudioClip> MakeSound(const std::string& name) {
  for (const auto& recipe : kRecipes)
    if (recipe.name == name) return SynthClip(name, recipe.make);
  return nullptr;
}

void RegisterSounds(engine::Assets& assets) {
  for (const auto& recipe : kRecipes) {
    assets.Register<engine::AudioClip>(std::string(recipe.name), MakeSound(std::string(recipe.name)));
  }
}

}  // namespace numbricks::art
