/*
 * Turns a level's marks into the flat number list of a save record and back. On writing, the marks
 * go from field through flattenMarks into _width, _height and _field; on reading, rebuildMarks
 * checks the sizes, the count and every value before a grid is handed back. rebuild uses up the
 * flat list, so calling it again returns false until _field is filled anew.
 */
#include "board/TavoroProgressData.h"

#include "board/TavoroLevel.h"
#include "platform/engine/Log.h"

#include <algorithm>

FlatMarks flattenMarks(const Grid<Tavoro::CellStatus>& marks) {
    FlatMarks flat;
    flat.width = marks.rows();
    flat.height = marks.cols();
    flat.values.reserve(marks.values().size());
    for (Tavoro::CellStatus s : marks.values())
        flat.values.push_back(static_cast<int>(s));
    return flat;
}

std::optional<Grid<Tavoro::CellStatus>> rebuildMarks(int width, int height, const std::vector<int>& values,
                                                     std::string* why) {
    auto refuse = [&](std::string reason) -> std::optional<Grid<Tavoro::CellStatus>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (width < 0 || height < 0)
        return refuse("negative size " + std::to_string(width) + " x " + std::to_string(height));
    // Compare in 64 bits: a hostile size must not wrap into a matching count.
    if (static_cast<long long>(width) * height != static_cast<long long>(values.size()))
        return refuse("expected " + std::to_string(static_cast<long long>(width) * height) +
                      " marks, found " + std::to_string(values.size()));
    Grid<Tavoro::CellStatus> grid(width, height, Tavoro::CellStatus::None);
    for (int r = 0; r < width; ++r)
        for (int c = 0; c < height; ++c) {
            // With width 2 and height 3, row 1, column 2 reads entry 1 * 3 + 2 = 5, the last of
            // six. The count check above keeps this index inside values.
            const int v = values[size_t(r) * size_t(height) + size_t(c)];
            // Tested before the cast, so the grid never holds a number that is not a mark. One bad
            // value refuses the whole record.
            if (!Tavoro::isCellStatus(v))
                return refuse("mark " + std::to_string(v) + " at row " + std::to_string(r) + ", column " +
                              std::to_string(c) + " is not 0, 1 or 2");
            grid(r, c) = static_cast<Tavoro::CellStatus>(v);
        }
    return grid;
}

TavoroProgressData::TavoroProgressData(const TavoroLevel& level, int n_heart_)
    : level_no(level.stageNo), n_heart(n_heart_),
      field(level.Height(), level.Width(), Tavoro::CellStatus::None) {}

void TavoroProgressData::update(int n_heart_, const Grid<Tavoro::CellStatus>& marks) {
    n_heart = n_heart_;
    // A size mismatch is logged but does not stop the copy. The record keeps its own size: a 5 x 5
    // field given 10 x 3 marks takes rows 0 to 4 of columns 0 to 2, and columns 3 and 4 keep their
    // earlier marks.
    if (!field.sameSize(marks)) platform::log().error("field size are not same.");
    const int rows = std::min(field.rows(), marks.rows());
    const int cols = std::min(field.cols(), marks.cols());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            field(r, c) = marks(r, c);
}

void TavoroProgressData::flatten() {
    FlatMarks flat = flattenMarks(field);
    _width = flat.width;
    _height = flat.height;
    _field = std::move(flat.values);
}

bool TavoroProgressData::rebuild(std::string* why) {
    if (!_field) {
        if (why) *why = "no _field to read";
        return false;
    }
    auto grid = rebuildMarks(_width, _height, *_field, why);
    // Dropped only after rebuildMarks has read it, and before the result is tested, so the list is
    // gone on success and failure alike.
    _field.reset();
    if (!grid) {
        field = {};
        return false;
    }
    field = std::move(*grid);
    return true;
}
