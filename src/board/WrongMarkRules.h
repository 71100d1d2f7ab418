// Why a wrong mark is wrong, told from the clues: the line (row or column) whose clue
// numbers, with the marks already on it, leave no room for that mark. The board flashes
// that line's clue strip with the cell, so the player sees which clue the mark broke.
//
// Index along a line as in LineCheck.h: a row left to right, a column from the bottom.
#pragma once

#include "board/Tavoro.h"

#include <span>

// Can the line still take `mark` (Yes: filled, Cross: empty) at `index`? True when at
// least one way of laying the clue's runs along the line agrees with every mark on it
// (a Yes filled, a Cross empty) and gives that cell that mark. An empty clue list is a
// line without filled cells.
bool lineAllows(std::span<const Tavoro::CellStatus> line, std::span<const int> clues, int index, Tavoro::CellStatus mark);

enum class WrongMarkLine {
    Row,    // the row's clue alone rules the mark out
    Column, // the column's does (and the row's does not)
    Both,   // neither alone does: only the two lines together, or more, tell
};

// The line a wrong `mark` at column x of `row` and row y of `column` contradicts: the
// row when its clue rules it out, else the column when its clue does, else both.
// The lines are read as they were before the mark.
WrongMarkLine wrongMarkLine(std::span<const Tavoro::CellStatus> row, std::span<const int> rowClues, int x,
                            std::span<const Tavoro::CellStatus> column, std::span<const int> columnClues, int y,
                            Tavoro::CellStatus mark);
