// Which line's clue a wrong mark broke: the line logic of one row or column on its own.
#include "board/WrongMarkRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CS = Tavoro::CellStatus;

// "Y" filled, "x" crossed, "." empty.
std::vector<CS> line(const std::string& s) {
    // One character makes one cell, so positions in the string are the indexes used by the cases;
    // a character other than Y or x counts as None.
    std::vector<CS> out;
    for (char c : s)
        out.push_back(c == 'Y' ? CS::Yes : c == 'x' ? CS::Cross : CS::None);
    return out;
}

TEST(WrongMarkRules, ALineAllowsAMarkWhenSomeLayoutOfItsRunsGivesIt) {
    struct Case {
        const char* name;
        const char* marks;
        std::vector<int> clues;
        // The mark is tried at this index against the marks already on the line, which the answer
        // has to keep.
        int index;
        CS mark;
        bool allowed;
    };
    // For example, a 3 in five cells can start at 0, 1 or 2. All three layouts fill cell 2, so a
    // cross there is refused, while cell 0 is filled in just one and may be either. Two runs of 2
    // fit only as YY.YY, which rules out a fill at 2.
    const Case cases[] = {
        {"a line without runs takes no fill", ".....", {}, 2, CS::Yes, false},
        {"and any cross", ".....", {}, 2, CS::Cross, true},
        {"a full line takes no cross", ".....", {5}, 4, CS::Cross, false},
        {"3 in 5: the middle is always filled", ".....", {3}, 2, CS::Cross, false},
        {"3 in 5: an end may be either", ".....", {3}, 0, CS::Cross, true},
        {"3 in 5: an end may be filled", ".....", {3}, 4, CS::Yes, true},
        {"1 1 in 3: only 1 0 1", "...", {1, 1}, 1, CS::Yes, false},
        {"1 1 in 3: the ends are filled", "...", {1, 1}, 2, CS::Cross, false},
        {"2 from a filled end cannot reach the middle", "Y....", {2}, 2, CS::Yes, false},
        {"and its second cell is filled", "Y....", {2}, 1, CS::Cross, false},
        {"a run held by a filled cell further on", "...Y.", {1}, 0, CS::Yes, false},
        {"a cross splits the line: 3 cannot fit left of it", "..x..", {3}, 0, CS::Yes, false},
        {"2 1 with the gap given", "..x..", {2, 1}, 1, CS::Yes, true},
        {"2 1 with the gap given: the 2 is on the left", "..x..", {2, 1}, 0, CS::Cross, false},
        {"a run may not touch the next", ".....", {2, 2}, 2, CS::Yes, false},
        {"a mark off the line is never allowed", ".....", {1}, 5, CS::Yes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lineAllows(line(c.marks), c.clues, c.index, c.mark), c.allowed);
    }
}

// The row is asked first and wins when both lines refuse the mark. Both is the answer when neither
// line refuses it alone, so it does not mean that two clues were broken.
TEST(WrongMarkRules, TheRowWhenItsClueRulesTheMarkOutElseTheColumnElseBoth) {
    struct Case {
        const char* name;
        const char *row, *column;
        std::vector<int> rowClues, columnClues;
        // The x is the position within the row and y the position within the column.
        int x, y;
        CS mark;
        WrongMarkLine line;
    };
    // In the third case a fill at 1 suits the row's 1 1 with the other at 3, and a fill at 2 suits
    // the column's with the other at 0 or 4, hence Both. In the last, the column's single 1 is
    // already used by its filled first cell.
    const Case cases[] = {
        {"the row has no runs", ".....", ".....", {}, {2}, 1, 0, CS::Yes, WrongMarkLine::Row},
        {"the column's 3 covers its middle", ".....", ".....", {1, 1}, {3}, 4, 2, CS::Cross, WrongMarkLine::Column},
        {"neither alone: both", ".....", ".....", {1, 1}, {1, 1}, 1, 2, CS::Yes, WrongMarkLine::Both},
        {"both rule it out: the row", ".....", ".....", {5}, {5}, 0, 0, CS::Cross, WrongMarkLine::Row},
        {"the column's marks rule it out", ".....", "Y....", {1, 1}, {1}, 3, 2, CS::Yes, WrongMarkLine::Column},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrongMarkLine(line(c.row), c.rowClues, c.x, line(c.column), c.columnClues, c.y, c.mark), c.line);
    }
}

} // namespace
