#pragma once
// Keeps a saved value that could not be read, so that the player's data is
// never lost to a bad write or a hand edit: before the game writes fresh
// values over the key, the old value is copied to "<key>.corrupt". A key that
// was already backed up once keeps its older backup; later ones go to
// "<key>.corrupt.2", "<key>.corrupt.3", ... A value equal to one already
// backed up is not copied again, so reading the same bad key twice does not
// pile up copies.

#include <string>

#include "engine/preferences.h"

namespace numbricks {

// The backup key that holds value after the call, or empty when the copy
// could not be written (the store reported the failure).
std::string BackUpUnreadable(engine::PreferencesStore& prefs, const std::string& key,
                             const engine::PreferenceValue& value);

}  // namespace numbricks
