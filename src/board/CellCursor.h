// What a board's keyboard cursor tells the lesson's key caps (LessonKeyCap.h): where
// the cursor stands, or would stand at the first key, and whether a cell is marked.
#pragma once

#include "board/TavoroField.h" // CellXY

class CellCursor {
  public:
    virtual ~CellCursor() = default;
    virtual CellXY cursorCell() const = 0;             // (column, row)
    virtual bool cellMarked(CellXY cell) const = 0;    // false off the board
};
