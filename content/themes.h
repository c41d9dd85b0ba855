#pragma once
// The colour themes the game ships with, registered as the one
// "ThemesCollection" asset. The first theme is free and the fallback.
//
// Every colour table has an entry per number of a game's sequence (entry k
// for the k-th number, 2^k in the lines game) up to 2^13; higher numbers keep
// the last entry. Each number's colour is chosen against its brick colour so
// the pair keeps a contrast ratio of at least 3:1.

#include "engine/assets.h"

namespace numbricks::content {

inline constexpr const char* kThemesCollection = "ThemesCollection";

void RegisterThemes(engine::Assets& assets);

}  // namespace numbricks::content
