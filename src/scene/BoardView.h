// The board view, as the game's data builds it on the 750 x 1334 design canvas: the
// board in its play area, its cell, clue-strip and number templates, the pen/cross
// switch, the three hearts, the title, the settings and coin placeholders and the
// banner area. Pictures are taken by resource name ("ui/tiles/tile_00", ...); one the
// assets do not have is made as a plain coloured square, so the board always builds.
//
// Developer entry point (tests now, the app's --level N later):
//
//     TavoroField* field = scene::buildBoardView(world);
//     std::string error;
//     if (!scene::openLevel(world, 12, &error)) { report(error); exit(1); }
#pragma once

#include "board/TavoroProgressData.h"
#include "platform/engine/World.h"

#include <string>

class TavoroField;

namespace scene {

// --- Resource names of the board's pictures ---
std::string tilePath(int index);  // "ui/tiles/tile_00" .. "ui/tiles/tile_14"
std::string tile5Path(int index); // "ui/tiles5/tile_0" .. "ui/tiles5/tile_8"
inline constexpr const char* kCellPlain = "ui/cell_plain";
inline constexpr const char* kCellYes = "ui/cell_yes";
inline constexpr const char* kCellCross = "ui/cell_cross";
inline constexpr const char* kCellError = "ui/cell_error";
inline constexpr const char* kCellFlash = "ui/cell_flash";
inline constexpr const char* kCellHintFlash = "ui/cell_hint_flash";
inline constexpr const char* kCornerTL = "ui/corner_tl";
inline constexpr const char* kCornerTR = "ui/corner_tr";
inline constexpr const char* kCornerBL = "ui/corner_bl";
inline constexpr const char* kCornerBR = "ui/corner_br";

// --- Layout of the view (design units) ---
inline constexpr float kPlayAreaWidth = 720, kPlayAreaHeight = 770;
inline constexpr float kBoardSize = 600; // the board's own rectangle, square
inline constexpr float kRowBand = 120;   // left of the board inside the play area
// The board keeps this much of the play area free on its right, so a grid (the 5 x 5
// one is 620 wide with its clue band beside it) never runs to the canvas edge.
inline constexpr float kBoardRightMargin = 8;
inline constexpr float kBoardLeft = kRowBand - kBoardRightMargin; // the board's x in the play area

// Builds the board view under the canvas once (later calls return the same board)
// and the game controller if there is none; wires the controller's board and hearts.
TavoroField* buildBoardView(platform::World& world);

// Opens catalogue level n on the board, as the level menu would: reads "levels" once
// (flipping every level and giving it its picture, or "default"), stores `progress`
// (when given) as the level's saved progress, sets the life count to 0 and builds the
// board. False, with the reason in *error, for a missing or malformed catalogue or a
// level number it does not hold.
bool openLevel(platform::World& world, int n, std::string* error = nullptr,
               const TavoroProgressData* progress = nullptr);

} // namespace scene
