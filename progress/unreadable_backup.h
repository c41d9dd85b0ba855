#pragma once
// Keeps a saved value that could not be read, so that the player's data is
// never lost to a bad write or a hand edit: before the game writes fresh
// values over the key, the old value is copied to "<key>.corrupt". A key that
// was already backed up once keeps its older backup; later ones go to
// "<key>.corrupt.2", "<key>.corrupt.3", ... A value equal to one already
// backed up is not copied again, so reading the same bad key twice does not
// pile up copies.
//
// The copy is saved like every other save (progress_writer.h): a store that
// refuses it keeps it waiting and takes it with the next save, which also
// carries whatever the game writes over the key, so the bad value is never
// overwritten before its copy lands.

#include <string>

#include "engine/core/preferences.h"
#include "progress/progress_writer.h"

namespace numbricks {

// The backup key that holds value, saved or waiting for the next save.
std::string BackUpUnreadable(ProgressWriter& writer, const std::string& key, const engine::PreferenceValue& value);

}  // namespace numbricks
