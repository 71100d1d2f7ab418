// The key a pointer of the lesson or a practice board points out beside its hand, for
// a player following with the keyboard: a pure rule over the cursor and the target.
#pragma once

#include "board/TavoroField.h" // CellXY

#include <string>

enum class LessonKey { Tab, Space, ShiftRight, Up, Down, Left, Right };

namespace LessonKeyRules {

// A pointer at the pen/cross switch asks for Tab. A pointer at a cell asks for the
// arrow that takes the cursor towards it (the rows first, as the lesson goes down
// them), and on the cell: Space to fill it, or, when it is already filled (the lesson's
// second row starts filled), Shift+Right to paint on from it along the row.
LessonKey keyForCell(CellXY target, CellXY cursor, bool targetMarked);

// What the key cap reads, in the player's language.
std::string label(LessonKey key, bool japanese);

// The key cap's width in canvas units: a letter key, or wider for a longer name.
float capWidth(LessonKey key, bool japanese);

} // namespace LessonKeyRules
