// A nonogram as the solver sees it: the answer picture (a bitmap, top row first) and
// the clues derived from it. Shared by the solver, its command line and the level
// generator.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace solver {

// The state of one cell while solving.
enum class Cell : std::uint8_t { Unknown = 0, Empty = 1, Filled = 2 };

using Clue = std::vector<int>; // run lengths in order; an empty line has no runs

struct Clues {
    int width = 0, height = 0;
    std::vector<Clue> rows;    // top row first
    std::vector<Clue> columns; // left column first
};

// An answer picture: true = filled, rows top first.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> cells; // width * height, 0 or 1

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), cells(std::size_t(w) * h, 0) {}
    bool at(int row, int column) const { return cells[std::size_t(row) * width + column] != 0; }
    void set(int row, int column, bool filled) { cells[std::size_t(row) * width + column] = filled ? 1 : 0; }
    bool operator==(const Bitmap&) const = default;
};

// --- Clues ---
Clue runsOf(std::span<const std::uint8_t> line); // lengths of the runs of non-zero values
Clues cluesOf(const Bitmap& picture);
std::string clueText(const Clue& clue); // "3 1", or "0" for an empty line

// --- Text pictures ---
// Parses rows of '#' (filled) and '.' (empty); every row must have the same length.
// Blank lines are skipped. Returns false with a message on a malformed picture.
bool parseBitmap(const std::string& text, Bitmap& out, std::string* error = nullptr);
std::string bitmapText(const Bitmap& picture); // the same form, one row per line

} // namespace solver
