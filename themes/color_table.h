#pragma once
// Which entry of a theme's colour table or picture set a colour index takes.
//
// Inside the table an index is its own entry. Past the end it cycles through
// the upper half of the table, so numbers beyond the last entry keep changing
// colour and picture instead of all taking the last one; a colour table and a
// picture set of other lengths cycle with other periods, so their pairs keep
// apart further still. Below 0 the first entry.

namespace numbricks {

constexpr int TableEntry(int index, int count) {
  if (count <= 0 || index <= 0) return 0;
  if (index < count) return index;
  const int first = count / 2;
  return first + (index - count) % (count - first);
}

}  // namespace numbricks
