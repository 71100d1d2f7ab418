// The checks a picture must pass besides being solvable: no near copy of another grid,
// not a solid blob, a reveal whose outline stays visible, no unused colours; and the
// colour names that colour rules are decided by.
#pragma once

#include "levelgen/ArtFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

// --- Near copies ---
// Two grids of one size this close (cells that differ, under the best of the eight turns
// and mirror images) are one puzzle: at most 6 % of the cells.
int nearCopyLimit(int side); // 1 for 5x5, 6 for 10x10
struct GridDistance {
    int cells = 0;          // differing cells under the closest turn
    const char* turn = "";  // "as drawn", "turned 90°", ..., "mirrored and turned 270°"
};
GridDistance gridDistance(const solver::Bitmap& a, const solver::Bitmap& b);

// --- Fill ---
// A 10x10 picture with more filled cells than this is a blob unless allowed by name.
constexpr int kMaxFilledPercent = 75;
int filledPercent(const solver::Bitmap& answer);

// --- Reveal contrast ---
// An outline edge is a side shared by a filled and an empty cell of the picture, or by a
// filled cell and the picture's border (past which lies the background colour most empty
// cells use). It is
// weak when the two colours are closer than kClearDeltaE in CIEDE2000 (CIELAB, D65);
// a picture whose weak edges are more than kMaxWeakEdgePercent of its outline vanishes
// into its background when revealed.
constexpr double kClearDeltaE = 15.0;
constexpr int kMaxWeakEdgePercent = 30;
double deltaE2000(std::uint32_t rgbA, std::uint32_t rgbB);
struct OutlineContrast {
    int edges = 0, weak = 0;
    double worst = 0; // the smallest difference on the outline
};
OutlineContrast outlineContrast(const ArtFile& art);

// --- Palette ---
std::string unusedPaletteKeys(const ArtFile& art); // the keys no cell uses, in palette order

// --- Colour names ---
// The name of an sRGB colour for a player: "red", "pink", "orange", "yellow", "green",
// "blue", "purple", "brown", "white", "grey", "black".
std::string colourName(std::uint32_t rgb);
// The colour that paints the most filled cells (the first in palette order on a tie),
// and its share of the filled cells in percent.
struct MainColour {
    std::uint32_t rgb = 0;
    int percent = 0;
};
MainColour mainColour(const ArtFile& art);
// A picture "is" a colour when that colour's name paints at least this share of its
// filled cells.
constexpr int kColourSharePercent = 50;
bool pictureIs(const ArtFile& art, const std::string& colour);

} // namespace levelgen
