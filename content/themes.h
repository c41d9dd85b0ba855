#pragma once
// The colour themes the game ships with, registered as the one
// "ThemesCollection" asset. The first theme is free and the fallback.
//
// Every colour table has an entry per number of a game's sequence (entry k
// for the k-th number, 2^k in the lines game) up to 2^13; higher numbers cycle
// through the upper half (themes/color_table.h). The first eight entries, the
// numbers the games deal and build most, stand apart from each other and from
// the empty cell at a glance (tests/themes/shipped_themes_test.cpp measures
// how far), and each number's colour keeps a contrast ratio of at least 4.5:1
// against its brick.

#include "engine/core/assets.h"

namespace numbricks::content {

inline constexpr const char* kThemesCollection = "ThemesCollection";

void RegisterThemes(engine::Assets& assets);

}  // namespace numbricks::content
