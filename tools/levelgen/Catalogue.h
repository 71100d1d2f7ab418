// The level generator's core: reads art/, proves every level with the solver, orders
// the catalogue by difficulty and renders the assets the game reads: "levels",
// "levels_bonus", "DailyBonus" and level_images/. Everything it renders depends only
// on the art files, so the output is the same byte for byte on every run.
//
// art/ holds:
//   levels/*.txt   the main catalogue, one art file per level (ArtFile.h)
//   bonus/*.txt    the bonus catalogue
//   default.txt    the fallback picture (titles not needed)
//   themes.txt     "tag | price | Japanese title | English title", one daily bonus rule per theme
//   combos.txt     "Japanese title | English title | price | stem stem stem ...", cross-theme rules;
//                  "... | price | colour red" takes every level whose picture is mostly red
//   full_pictures.txt  the 10x10 levels allowed to fill more than 75 % of their cells, one
//                  file name a line (at most one in ten 10x10 levels)
#pragma once

#include "levelgen/ArtFile.h"
#include "levelgen/Difficulty.h"
#include "platform/resources/Picture.h"
#include "solver/Solver.h"

#include <filesystem>
#include <string>
#include <vector>

namespace levelgen {

struct Level {
    ArtFile art;
    solver::SolveResult solved;
    Difficulty difficulty;
    int number = 0;      // stage number: catalogue position + 1, or 10001 on for bonus levels
    std::string picture; // picture name: "012.png"
};

struct BonusRule {
    std::string kind; // "theme" or "cross"
    std::string tag;  // the theme, or "mix" for a cross-theme rule
    std::string titleJp, titleEn;
    int price = 0;
    std::vector<int> numbers; // artwork numbers, ascending
};

struct Catalogue {
    std::vector<Level> levels; // in catalogue order
    std::vector<Level> bonus;
    ArtFile fallback;
    std::vector<BonusRule> rules;
};

// The answer the guided first puzzle is written for, top row first.
extern const char* const kLessonAnswer[5];

// --- Building ---
// Checks one level: empty when the solver proves it unique by line logic alone,
// otherwise a message naming the file and the undecided cells.
std::string checkLevel(const ArtFile& art, solver::SolveResult& solved);
// Reads and checks all of art/. Every problem found goes to `errors`; false if any.
bool buildCatalogue(const std::filesystem::path& artDir, Catalogue& out, std::vector<std::string>& errors);

// The order within each board size after the lesson: the 5x5 levels by difficulty, the
// 10x10 levels on a rising curve with waves, so that a hard level is followed by a
// breather and the hardest ones are spread over the second half.
void orderLevels(std::vector<Level>& levels);

// --- Rendering ---
std::string levelsText(const std::vector<Level>& levels);
std::string dailyBonusText(const std::vector<BonusRule>& rules);
platform::Picture levelPicture(const ArtFile& art); // about 100 pixels square, whole cells
// Writes every asset into outDir (level_images/ inside it); numbered pictures left
// over from an earlier, larger catalogue are removed.
// The difficulty of every level in catalogue order as a chart: one bar a level, its
// height the score, its colour the tier (green overlap, orange edge, red chains).
platform::Picture curvePicture(const std::vector<Level>& levels);
// The reveal pictures of `levels` beside their filled cells alone, numbered, in rows.
platform::Picture contactSheet(const std::vector<Level>& levels);
bool writeCatalogue(const Catalogue& catalogue, const std::filesystem::path& outDir, std::string& error);

} // namespace levelgen
