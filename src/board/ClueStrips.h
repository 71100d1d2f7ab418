// Building a board's clue strips: shared by the main board and the practice boards.
#pragma once

#include "board/BoardLayout.h"
#include "platform/engine/World.h"

#include <vector>

class RowNumberCounter;
struct BoardClues;

// Which strips to build: one per column above the board, or one per row to its left.
enum class ClueStripSide { Columns, Rows };

// Makes `count` strips under `board` from `tpl` (a plain object when there is none),
// placed and sized by the layout, each with its RowNumberCounter (appended to
// `counters`). The strips go into `pool`, so the next build destroys them.
void buildClueStrips(platform::GameObject& board, const platform::Template* tpl, ClueStripSide side, int count,
                     const BoardLayout& layout, std::vector<RowNumberCounter*>& counters,
                     std::vector<platform::GameObject*>& pool);

// Places and sizes built strips by a new layout (the text size changed).
void placeClueStrips(ClueStripSide side, const BoardLayout& layout, const std::vector<RowNumberCounter*>& counters);

// Writes the clue numbers into the strips: a row's left to right, a column's top to
// bottom (its strip keeps them bottom to top); an empty line shows a single 0.
void fillClueStrips(const BoardClues& clues, const std::vector<RowNumberCounter*>& rows,
                    const std::vector<RowNumberCounter*>& columns, int fontSize);
