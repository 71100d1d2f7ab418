// A small rectangular grid indexed [row, column], stored row by row. The board's
// answers, marks and progress are all kept in these, free of engine types.
#pragma once

#include <cstddef>
#include <vector>

template <class T> class Grid {
  public:
    Grid() = default;
    Grid(int rows, int cols, const T& fill = T{})
        : rows_(rows > 0 ? rows : 0), cols_(cols > 0 ? cols : 0),
          cells_(size_t(rows_) * size_t(cols_), fill) {}

    int rows() const { return rows_; } // first dimension
    int cols() const { return cols_; } // second dimension
    bool empty() const { return cells_.empty(); }
    bool inBounds(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }
    bool sameSize(int rows, int cols) const { return rows_ == rows && cols_ == cols; }
    template <class U> bool sameSize(const Grid<U>& o) const { return sameSize(o.rows(), o.cols()); }

    // Unchecked access; callers stay inside rows() x cols().
    T& operator()(int r, int c) { return cells_[size_t(r) * size_t(cols_) + size_t(c)]; }
    const T& operator()(int r, int c) const { return cells_[size_t(r) * size_t(cols_) + size_t(c)]; }
    // Checked read: the fallback outside the grid.
    T get(int r, int c, const T& fallback = T{}) const { return inBounds(r, c) ? (*this)(r, c) : fallback; }

    const std::vector<T>& values() const { return cells_; } // row by row
    bool operator==(const Grid&) const = default;

  private:
    int rows_ = 0, cols_ = 0;
    std::vector<T> cells_;
};
