#pragma once
// The sound effects several games and the buttons share, made by code at
// start-up rather than shipped as files: each is short, starts and ends at
// silence (so it never clicks), and comes out the same on every run. A
// game's own sounds live with the game.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/assets.h"
#include "engine/audio/audio.h"

namespace numbricks::art {

// "Coin", "NoPath", "Button".
std::span<const std::string_view> SoundNames();

// The named sound, or nullptr for a name that is not one of ours.
std::shared_ptr<const engine::AudioClip> MakeSound(const std::string& name);

// Registers every sound as an AudioClip asset under its name.
void RegisterSounds(engine::Assets& assets);

}  // namespace numbricks::art
