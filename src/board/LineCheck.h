// The pure rules of the board's lines: deriving clue numbers from an answer,
// deciding which clue numbers the marks already make certain, whether a line is
// complete, and the order of a completion wave. TavoroField calls these and shows
// the results; nothing here needs a world.
//
// Index along a line: for a row, the column (left to right); for a column, the row
// (row 0 at the bottom). Clue lists are in the same increasing index order.
#pragma once

#include "board/Grid.h"
#include "board/InputData.h"
#include "board/Tavoro.h"

#include <span>
#include <vector>

// Rows and columns are checked slightly differently: a column pass also confirms a
// run that reaches the far end of its scan, and does not count the cell closing a
// confirmed run towards the next gap (that cell is certainly empty).
enum class LineKind { Row, Column };

struct LineResult {
    std::vector<InputData> runs; // every maximal run of Yes, by increasing index
    std::vector<bool> confirmed; // one flag per clue value: that number is certain
    bool complete = false;       // the runs are exactly the clue values, in order
};

// --- Clues ---
// Lengths of the runs of 1 in an answer line, by increasing index; empty when none.
std::vector<int> deriveLineClues(std::span<const int> answerLine);
struct BoardClues {
    std::vector<std::vector<int>> rows; // rows[r]: left to right
    std::vector<std::vector<int>> cols; // cols[c]: bottom to top
};
BoardClues deriveClues(const Grid<int>& answer);

// --- Checking ---
std::vector<InputData> findRuns(std::span<const Tavoro::CellStatus> cells);
// The whole check of one line against its clue values (all of them at least 1).
LineResult checkLine(std::span<const Tavoro::CellStatus> cells, std::span<const int> clues, LineKind kind);
// True when every cell the answer fills (value 1) carries Yes.
bool allFilled(const Grid<int>& answer, const Grid<Tavoro::CellStatus>& marks);

// --- Lines of a grid ---
template <class T> std::vector<T> rowOf(const Grid<T>& g, int r) {
    std::vector<T> out;
    for (int c = 0; c < g.cols(); ++c)
        out.push_back(g(r, c));
    return out;
}
template <class T> std::vector<T> columnOf(const Grid<T>& g, int c) {
    std::vector<T> out;
    for (int r = 0; r < g.rows(); ++r)
        out.push_back(g(r, c));
    return out;
}

// --- Completion wave ---
struct WaveStep {
    int index;   // cell index along the line
    float delay; // seconds until that cell flashes
};
// The wave spreading both ways from the last painted cell: for k = 0 .. length-1 the
// cell k further on, then the cell k back, each after blinkSpeed * k seconds. The
// painted cell itself comes twice (k = 0). Nothing when `from` is outside the line.
std::vector<WaveStep> blinkWave(int from, int length, float blinkSpeed);
