#pragma once
// A W by H board of cells, indexed [x][y] (first index the column) or by
// Coords. Elements start default-constructed, so a grid of references starts
// with every cell empty. Copying a grid copies its cells.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

#include "common/coords.h"

namespace numbricks {

template <class T>
class Grid {
 public:
  using reference = typename std::vector<T>::reference;
  using const_reference = typename std::vector<T>::const_reference;

  class Column;
  class ConstColumn;

  Grid() = default;
  // A negative size counts as 0: the grid is then empty in that direction
  // rather than an attempt to allocate a huge array.
  Grid(int width, int height);
  explicit Grid(Coords size) : Grid(size.x, size.y) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  Coords Size() const { return {width_, height_}; }

  bool Contains(Coords c) const { return c.x >= 0 && c.x < width_ && c.y >= 0 && c.y < height_; }

  reference At(Coords c);
  const_reference At(Coords c) const;
  reference operator()(Coords c) { return At(c); }
  const_reference operator()(Coords c) const { return At(c); }

  Column operator[](int x) { return Column(*this, x); }
  ConstColumn operator[](int x) const { return ConstColumn(*this, x); }

  friend bool operator==(const Grid&, const Grid&) = default;

  // One column of the grid, so that grid[x][y] reads like a 2-D array.
  class Column {
   public:
    reference operator[](int y) const { return grid_->At({x_, y}); }

   private:
    friend class Grid;
    Column(Grid& grid, int x) : grid_(&grid), x_(x) {}
    Grid* grid_;
    int x_;
  };

  class ConstColumn {
   public:
    const_reference operator[](int y) const { return grid_->At({x_, y}); }

   private:
    friend class Grid;
    ConstColumn(const Grid& grid, int x) : grid_(&grid), x_(x) {}
    const Grid* grid_;
    int x_;
  };

 private:
  // Column-major, so one column's cells are contiguous.
  std::size_t IndexOf(Coords c) const {
    assert(Contains(c) && "cell outside the grid");
    return static_cast<std::size_t>(c.x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(c.y);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<T> cells_;
};

template <class T>
Grid<T>::Grid(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

template <class T>
typename Grid<T>::reference Grid<T>::At(Coords c) {
  return cells_[IndexOf(c)];
}

template <class T>
typename Grid<T>::const_reference Grid<T>::At(Coords c) const {
  return cells_[IndexOf(c)];
}

}  // namespace numbricks
