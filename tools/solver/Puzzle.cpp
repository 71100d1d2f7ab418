/*
 * Derives a picture's clues and converts pictures to and from text. Rows and columns go through
 * the same run counter, each laid out first as a flat line of cells, so the counting needs no
 * direction. Text is checked in full before a bitmap is built from it, and writing that bitmap
 * back gives the same rows without blank lines or carriage returns.
 */
#include "solver/Puzzle.h"

#include <sstream>

namespace solver {

Clue runsOf(std::span<const std::uint8_t> line) {
    Clue runs;
    int run = 0;
    for (auto v : line) {
        if (v != 0) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    // A run touching the end of the line has no empty cell after it to close it: 1 1 0 1 gets its
    // 2 from the loop and its 1 here.
    if (run > 0) runs.push_back(run);
    return runs;
}

Clues cluesOf(const Bitmap& picture) {
    Clues clues;
    clues.width = picture.width;
    clues.height = picture.height;
    std::vector<std::uint8_t> line;
    for (int r = 0; r < picture.height; ++r) {
        line.assign(picture.cells.begin() + std::ptrdiff_t(r) * picture.width,
                    picture.cells.begin() + std::ptrdiff_t(r + 1) * picture.width);
        clues.rows.push_back(runsOf(line));
    }
    for (int c = 0; c < picture.width; ++c) {
        line.clear();
        for (int r = 0; r < picture.height; ++r)
            line.push_back(picture.at(r, c) ? 1 : 0);
        clues.columns.push_back(runsOf(line));
    }
    return clues;
}

std::string clueText(const Clue& clue) {
    if (clue.empty()) return "0";
    std::string text;
    for (std::size_t i = 0; i < clue.size(); ++i) {
        if (i) text += ' ';
        text += std::to_string(clue[i]);
    }
    return text;
}

bool parseBitmap(const std::string& text, Bitmap& out, std::string* error) {
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> rows;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline splits at '\n' only, so a CRLF file leaves '\r' at the end of its lines.
        // Dropping it before the empty test keeps blank lines blank.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        for (char ch : line) {
            if (ch != '#' && ch != '.') {
                if (error) *error = "line " + std::to_string(lineNo) + ": expected only '#' and '.'";
                return false;
            }
        }
        if (!rows.empty() && line.size() != rows.front().size()) {
            if (error)
                *error = "line " + std::to_string(lineNo) + ": expected " +
                         std::to_string(rows.front().size()) + " cells, found " + std::to_string(line.size());
            return false;
        }
        rows.push_back(line);
    }
    if (rows.empty()) {
        if (error) *error = "no picture rows";
        return false;
    }
    // `out` is first written here, so a failed parse leaves the caller's picture as it was.
    out = Bitmap(int(rows.front().size()), int(rows.size()));
    for (int r = 0; r < out.height; ++r)
        for (int c = 0; c < out.width; ++c)
            out.set(r, c, rows[r][c] == '#');
    return true;
}

std::string bitmapText(const Bitmap& picture) {
    std::string text;
    for (int r = 0; r < picture.height; ++r) {
        for (int c = 0; c < picture.width; ++c)
            text += picture.at(r, c) ? '#' : '.';
        text += '\n';
    }
    return text;
}

} // namespace solver
