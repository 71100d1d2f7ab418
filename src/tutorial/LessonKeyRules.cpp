/*
 * Reduces the cursor, the target cell and its mark to the one key to press next, then gives that
 * key a caption and a cap width, with no state held between calls.
 */
#include "tutorial/LessonKeyRules.h"

namespace LessonKeyRules {

LessonKey keyForCell(CellXY target, CellXY cursor, bool targetMarked) {
    // Only one axis is answered at a time: with the cursor at (0, 3) and the target at (2, 4) the
    // result is Up, and from (0, 4) it is Right until x reaches 2.
    if (cursor.y < target.y) return LessonKey::Up; // row 0 is the bottom row
    if (cursor.y > target.y) return LessonKey::Down;
    if (cursor.x < target.x) return LessonKey::Right;
    if (cursor.x > target.x) return LessonKey::Left;
    return targetMarked ? LessonKey::ShiftRight : LessonKey::Space;
}

std::string label(LessonKey key, bool japanese) {
    switch (key) {
    case LessonKey::Tab: return "Tab";
    case LessonKey::Space: return japanese ? "スペース" : "Space";
    case LessonKey::ShiftRight: return "Shift + →";
    case LessonKey::Up: return "↑";
    case LessonKey::Down: return "↓";
    case LessonKey::Left: return "←";
    case LessonKey::Right: return "→";
    }
    // Reached only by a value outside the enum, since each LessonKey returns above.
    return "";
}

float capWidth(LessonKey key, bool japanese) {
    switch (key) {
    case LessonKey::Tab: return 88;
    case LessonKey::Space: return japanese ? 150 : 120;
    case LessonKey::ShiftRight: return 160;
    default: return 60;
    }
}

} // namespace LessonKeyRules
