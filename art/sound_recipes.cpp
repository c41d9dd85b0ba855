/*
 * Finds or registers clips from a recipe table, handing each recipe's function to SynthClip
 * instead of calling it here.
 */
#include "art/sound_recipes.h"

#include "art/synth.h"

namespace numbricks::art {

std::shared_ptr<const engine::AudioClip> MakeFromRecipes(std::span<const SoundRecipe> recipes,
                                                         const std::string& name) {
  // The first match wins, so a repeated name hides the later recipe.
  for (const auto& recipe : recipes)
    if (recipe.name == name) return SynthClip(name, recipe.make);
  return nullptr;
}

void RegisterRecipes(engine::Assets& assets, std::span<const SoundRecipe> recipes) {
  for (const auto& recipe : recipes) {
    const std::string name(recipe.name);
    assets.Register<engine::AudioClip>(name, SynthClip(name, recipe.make));
  }
}

}  // namespace numbricks::art
