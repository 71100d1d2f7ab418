// The level catalogue: a comma-separated text resource of level blocks. Each block
// is a header line "number,picture name,Japanese title,English title,N" (columns
// after the fifth are ignored) followed by N grid lines, top picture row first,
// whose first N values are the answer (1 = filled). Lines end with LF, CR LF or CR.
//
// The reader is pure: text in, levels or one error out. A malformed catalogue
// stops at the first fault with a message naming the resource, the line and what
// was expected ("levels:37: expected 10 grid values, found 9"); it never reads
// past what the text holds.
#pragma once

#include "board/TavoroLevel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CatalogueError {
    int line = 0;        // 1-based line of the fault
    std::string message; // "levels:37: expected 10 grid values, found 9"
};

struct CatalogueParse {
    std::vector<TavoroLevel> levels; // in file order; empty when error is set
    std::optional<CatalogueError> error;
    bool ok() const { return !error.has_value(); }
};

// What the game accepts beyond the format: the catalogue comes from a file anyone can
// edit, and the board, the rewards and the menu count on these.
struct CatalogueLimits {
    std::vector<int> sides;     // side lengths allowed; empty: any
    int maxLevelNumber = 0;     // level numbers 1 to this; 0: any
    bool filledOrEmptyOnly = false; // answer values 0 and 1 only
    bool uniqueNumbers = false; // no level number twice
    bool atLeastOneLevel = false;
};
// The game's limits: the sides the board is drawn for, level numbers that leave room
// for the reward sums, plain 0/1 answers, one level per number, and some level.
const CatalogueLimits& gameCatalogueLimits();

// Reads every level block of `text`; `resource` names it in error messages. The
// levels come back unflipped (row 0 = the top grid line) and without pictures.
// With `limits`, a block outside them is a fault too, found before its grid is read.
CatalogueParse parseLevelCatalogue(std::string_view text, std::string_view resource,
                                   const CatalogueLimits* limits = nullptr);

// A standard decimal integer: optional surrounding blanks, an optional sign, digits,
// within int range. nullopt otherwise.
std::optional<int> parseCatalogueInt(std::string_view field);
