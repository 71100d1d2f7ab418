// How hard a level is for a player, measured without regard to how the picture is
// turned: every round looks at all rows and all columns against the same board, so a
// puzzle and its rotations and mirror images rate the same.
//
// A round uses the simplest technique that decides anything anywhere:
//   overlap  each clue's runs pushed as far left and as far right as the crossed cells
//            allow; cells every placement covers are filled, cells none covers are
//            crossed; a line whose filled cells already spell its clue is crossed out;
//   edge     the same pushing, but the runs must also cover the filled cells already
//            known (a filled cell near a wall or a cross forces its run outwards);
//   full     every arrangement of the runs that fits the line (the solver's line logic).
// The tier is the hardest technique a level needs: "overlap", "edge", or "chains" for a
// level that needs every arrangement, or needs the edge technique again after the rows
// and columns it opened have been worked through (a longer chain between them).
#pragma once

#include "solver/Puzzle.h"

#include <span>
#include <string>

namespace levelgen {

enum class Technique { Overlap = 1, Edge = 2, Full = 3 };

enum class Tier { Overlap = 1, Edge = 2, Chains = 3 };
const char* tierName(Tier tier); // "overlap", "edge", "chains"

// Rounds needing the edge technique at which a level counts as a longer chain.
constexpr int kChainEdgeRounds = 2;

struct Difficulty {
    bool solved = false;   // the techniques finish the puzzle (false only for a bad puzzle)
    int rounds = 0;        // rounds that decided something
    int edgeRounds = 0;    // rounds that needed the edge technique
    int fullRounds = 0;    // rounds that needed every arrangement
    int openAfterFirst = 0; // cells still open after the first round
    Tier tier = Tier::Overlap;
    int score = 0;         // the order's measure: 100 log2(1 + work), higher is harder
};

// One line with one technique: writes the decided line into `out`; false when the line
// contradicts its clue.
bool deduceLine(Technique technique, std::span<const solver::Cell> line, std::span<const int> clue,
                std::span<solver::Cell> out);

Difficulty rateDifficulty(const solver::Clues& clues);
Difficulty rateDifficulty(const solver::Bitmap& answer);

} // namespace levelgen
