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

// Reads every level block of `text`; `resource` names it in error messages. The
// levels come back unflipped (row 0 = the top grid line) and without pictures.
CatalogueParse parseLevelCatalogue(std::string_view text, std::string_view resource);

// A standard decimal integer: optional surrounding blanks, an optional sign, digits,
// within int range. nullopt otherwise.
std::optional<int> parseCatalogueInt(std::string_view field);
