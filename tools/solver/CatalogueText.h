// Reads a level catalogue text (header "number,picture,Japanese,English,N" and then N
// rows of comma-separated 0/1 values, repeated) into answer bitmaps, for the solver's
// command line and the benchmark. Stops at the first malformed line.
#pragma once

#include "solver/Puzzle.h"

#include <string>
#include <vector>

namespace solver {

struct CatalogueLevel {
    int number = 0;
    std::string picture, titleJp, titleEn;
    Bitmap answer; // top row first
};

// Returns false with "line L: expected ..." in `error` on a malformed block.
bool readCatalogueText(const std::string& text, std::vector<CatalogueLevel>& out,
                       std::string* error = nullptr);

} // namespace solver
