// The key a lesson's or practice board's hand points out for a player on the keyboard.
#include "tutorial/LessonKeyRules.h"

#include <gtest/gtest.h>

namespace {

// The row is settled before the column: a target in another row gives Up or Down even when the
// column differs too, and Left or Right comes only once the rows match.
TEST(LessonKeys, TheArrowTowardsTheCellThenTheKeyThatMarksIt) {
    struct Case {
        const char* name;
        CellXY target, cursor;
        bool marked;
        LessonKey key;
    };
    // Cells are column, then row: target {0, 4} from cursor {2, 3} has 4 > 3, so Up. The mark
    // counts only on the target itself, as the Left case is marked and still gets its arrow.
    const Case cases[] = {
        {"on the empty cell: fill it", {0, 4}, {0, 4}, false, LessonKey::Space},
        {"on a filled cell: paint on along the row", {0, 3}, {0, 3}, true, LessonKey::ShiftRight},
        {"a row above (row 0 is the bottom)", {0, 4}, {2, 3}, false, LessonKey::Up},
        {"a row below, whatever the column", {0, 3}, {4, 4}, false, LessonKey::Down},
        {"on the row, to the left", {0, 3}, {4, 3}, true, LessonKey::Left},
        {"on the row, to the right", {1, 0}, {0, 0}, false, LessonKey::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LessonKeyRules::keyForCell(c.target, c.cursor, c.marked), c.key);
    }
}

TEST(LessonKeys, EveryKeyHasANameInBothLanguagesOnACapWideEnough) {
    struct Case {
        LessonKey key;
        const char *en, *ja;
    };
    // A key left out of this table goes unchecked; only Space reads differently in Japanese.
    const Case cases[] = {{LessonKey::Tab, "Tab", "Tab"},           {LessonKey::Space, "Space", "スペース"},
                          {LessonKey::ShiftRight, "Shift + →", "Shift + →"}, {LessonKey::Up, "↑", "↑"},
                          {LessonKey::Down, "↓", "↓"},              {LessonKey::Left, "←", "←"},
                          {LessonKey::Right, "→", "→"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        EXPECT_EQ(LessonKeyRules::label(c.key, false), c.en);
        EXPECT_EQ(LessonKeyRules::label(c.key, true), c.ja);
        for (bool ja : {false, true}) // a key cap is at least as wide as it is tall (56)
            EXPECT_GE(LessonKeyRules::capWidth(c.key, ja), 56);
    }
    // Both widths are at least 56, so the Japanese one must exceed 56. Counting characters would
    // fail here, 4 against 5.
    EXPECT_GT(LessonKeyRules::capWidth(LessonKey::Space, true), LessonKeyRules::capWidth(LessonKey::Space, false))
        << "four kana take more room than five letters";
}

} // namespace
