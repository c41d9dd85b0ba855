#pragma once
// The lines game's own sounds, made by code like every other effect: a
// brick selected, a brick landing, a group merging. Both boards of the game
// play them, under the names the game's template asks for.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"

namespace numbricks {

// "Click", "Landing", "Merging".
std::span<const std::string_view> LinesSoundNames();

// The named sound, or nullptr for a name that is not one of the game's.
std::shared_ptr<const engine::AudioClip> MakeLinesSound(const std::string& name);

// Registers every one of them as an AudioClip asset under its name.
void RegisterLinesAssets(engine::Assets& assets);

}  // namespace numbricks
