#pragma once
// What a store rebuilt from a damaged file could not carry over.
//
// The key of a row sits on the same page as its value, so a page that is
// lost takes its keys with it: what can be known is where in the key order
// rows may be missing, between the keys around the lost page (or from the
// first key, or to the last). A key that was carried over is never lost; a
// key that was never saved at all reads the same as one that was lost only
// when it falls in such a gap.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Keys strictly between after and before, in the store's key order (bytes
// compared as unsigned, as the store sorts them); a missing bound is open.
struct KeyGap {
  std::optional<std::string> after;
  std::optional<std::string> before;

  bool Holds(const std::string& key) const {
    return (!after || *after < key) && (!before || key < *before);
  }
  friend bool operator==(const KeyGap&, const KeyGap&) = default;
};

struct LostValues {
  std::vector<KeyGap> gaps;   // where rows may be missing; none: nothing was lost
  std::set<std::string> kept;  // every key carried over

  // True when a row under key may have been on a page that was lost.
  bool MayHaveLost(const std::string& key) const {
    if (kept.contains(key)) return false;
    for (const KeyGap& gap : gaps)
      if (gap.Holds(key)) return true;
    return false;
  }
  // Nothing could be read: no row kept, and rows may be missing anywhere.
  bool Everything() const {
    if (!kept.empty()) return false;
    for (const KeyGap& gap : gaps)
      if (!gap.after && !gap.before) return true;
    return false;
  }
};

}  // namespace engine
