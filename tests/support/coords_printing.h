#pragma once
// Lets test failures show cells as (x, y) instead of raw bytes.

#include <ostream>

#include "common/coords.h"

namespace numbricks {

inline void PrintTo(Coords c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

}  // namespace numbricks
