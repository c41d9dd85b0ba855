#pragma once
// Which entry of a theme's colour table or picture set a colour index takes.
//
// Inside the table an index is its own entry; past the end every index takes
// the last entry, below 0 the first. Entry k stands for the k-th number of a
// game's sequence, so a number beyond the table keeps the colour of the
// largest one the table knows and never comes round to the colour of a small
// number, which would read as a small number on the board.

namespace numbricks {

constexpr int TableEntry(int index, int count) {
  if (count <= 0 || index <= 0) return 0;
  return index < count ? index : count - 1;
}

}  // namespace numbricks
