#include "games/lines/lines_sounds.h"

#include <array>
#include <vector>

#include "art/sound_recipes.h"
#include "art/synth.h"

namespace numbricks {

namespace {

// Selecting a brick: a soft, short blip.
std::vector<float> Click() {
  art::Synth s(0.07f);
  s.Add({0, 0.07f, 1100, 980, 1.0f, 45, 0.003f});
  s.Add({0, 0.07f, 2200, 1960, 0.2f, 70, 0.003f});
  return std::move(s).Finish(0.5f);
}

// A brick settling on the board: a falling low tone with a dull knock.
std::vector<float> Landing() {
  art::Synth s(0.2f);
  s.Add({0, 0.2f, 190, 65, 1.0f, 18, 0.004f});
  s.Add({0, 0.2f, 380, 130, 0.25f, 30, 0.004f});
  s.AddNoise(0, 0.04f, 0.3f, 80, 0.92f);
  return std::move(s).Finish(0.7f);
}

// Bricks joining: two bright notes a fifth apart, the second answering the first.
std::vector<float> Merging() {
  art::Synth s(0.36f);
  art::AddChime(s, 0, 0.2f, 880.0f, 0.8f, 14);
  art::AddChime(s, 0.09f, 0.27f, 1318.5f, 1.0f, 10);
  return std::move(s).Finish(0.55f);
}

constexpr std::array kRecipes{
    art::SoundRecipe{"Click", &Click},
    art::SoundRecipe{"Landing", &Landing},
    art::SoundRecipe{"Merging", &Merging},
};

constexpr auto kNames = art::RecipeNames(kRecipes);

}  // namespace

std::span<const std::string_view> LinesSoundNames() { return kNames; }

std::shared_ptr<const engine::AudioClip> MakeLinesSound(const std::string& name) {
  return art::MakeFromRecipes(kRecipes, name);
}

void RegisterLinesAssets(engine::Assets& assets) { art::RegisterRecipes(assets, kRecipes); }

}  // namespace numbricks
