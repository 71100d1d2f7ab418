// The saved partial solution of one level: its number, the lives left and the
// marks, indexed [row, column] with row 0 the board's bottom row. The save file
// keeps the marks flattened (_width, _height, _field); flatten() runs just before
// a record is written and rebuild() just after it is read.
#pragma once

#include "board/Grid.h"
#include "board/Tavoro.h"

#include <optional>
#include <string>
#include <vector>

class TavoroLevel;

// --- Pure flattening (tested on its own) ---

// The flat form of a grid of marks: width = row count, height = column count,
// values row by row (entry r * cols + c), as the save file stores them.
struct FlatMarks {
    int width = 0;
    int height = 0;
    std::vector<int> values;
};
FlatMarks flattenMarks(const Grid<Tavoro::CellStatus>& marks);
// Rebuilds the grid from its flat form. A record whose sizes are negative, whose
// value count is not width * height or which holds a value that is not a mark is
// refused (nullopt, with the reason in *why) rather than read out of bounds.
std::optional<Grid<Tavoro::CellStatus>> rebuildMarks(int width, int height, const std::vector<int>& values,
                                                     std::string* why = nullptr);

class TavoroProgressData {
  public:
    TavoroProgressData() = default;
    // A fresh record for the level: every cell None.
    TavoroProgressData(const TavoroLevel& level, int n_heart);

    // Records the lives and the current marks. A grid of another size logs
    // "field size are not same." and copies only the cells both grids have.
    void update(int n_heart, const Grid<Tavoro::CellStatus>& marks);

    // Fills _width/_height/_field from field (just before writing).
    void flatten();
    // Rebuilds field from _width/_height/_field and drops _field (just after
    // reading). False, with field left empty, when the flat data is malformed;
    // false and nothing changed when there is no _field to read.
    bool rebuild(std::string* why = nullptr);

    int level_no = 0;
    int n_heart = 0;
    int _width = 0;
    int _height = 0;
    std::optional<std::vector<int>> _field; // nullopt = null in the file
    Grid<Tavoro::CellStatus> field;
};
