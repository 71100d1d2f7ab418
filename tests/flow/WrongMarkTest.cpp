// A wrong mark shows why, in the built game: with the cell, the clue strip of the line
// whose clue already ruled the mark out flashes red (both strips when neither alone
// did), and the flash ends with the cell's.
#include "FlowFixture.h"

#include "board/RowNumberCounter.h"

namespace flowtest {
namespace {

// Level 2, top row first; clues: rows (bottom to top) 2 2 / 1 1 1 / 1 1 / - / 3,
// columns (left to right, read from the bottom) 3 1 / 1 1 / 1 1 / 1 / 3.
const char* kLevelTwo = "2,p2,レベル2,Level 2,5\n"
                        "1,1,1,0,0\n"
                        "0,0,0,0,0\n"
                        "1,0,0,0,1\n"
                        "1,0,1,0,1\n"
                        "1,1,0,1,1\n";

class WrongMark : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        std::string s = catalogue();
        const size_t from = s.find("2,p2,"), to = s.find("3,p3,");
        h->resources().addText("levels", s.substr(0, from) + kLevelTwo + s.substr(to));
        seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { d.solved_level[1] = true; });
        startGame();
        openFromMenu(1);
        ASSERT_EQ(stage(), 2);
        h.run(0.6);
    }
    std::string flashing() { // "r3 c0": the strips flashing now
        std::string s;
        for (int r = 0; r < field->height; ++r)
            if (field->hRowCounters[size_t(r)]->errorShowing()) s += (s.empty() ? "" : " ") + std::string("r") + std::to_string(r);
        for (int c = 0; c < field->width; ++c)
            if (field->vRowCounters[size_t(c)]->errorShowing()) s += (s.empty() ? "" : " ") + std::string("c") + std::to_string(c);
        return s;
    }
};

TEST_F(WrongMark, TheStripOfTheLineWhoseClueRuledItOutFlashesWithTheCell) {
    struct Case {
        const char* name;
        int row, col;
        bool cross; // a cross (else a fill) where the answer has the other
        const char* flashes;
    };
    const Case cases[] = {
        {"a fill between row 1's 1 1 1, which fill the row's five cells: its row", 1, 3, false, "r1"},
        {"a cross in the middle of the top row's 3: its row", 4, 2, true, "r4"},
        {"a cross inside column 4's 3, which row 2's 1 1 allows: its column", 2, 4, true, "c4"},
        {"a fill neither row 2's 1 1 nor column 1's 1 1 rules out: both", 2, 1, false, "r2 c1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (field->currentPen != (c.cross ? CS::Cross : CS::Yes)) tapObject(field->penClose->gameObject()); // the switch
        game->addHeart(3); // a life for each case, as after a video
        h.run(0.6);
        ASSERT_EQ(flashing(), "");
        const int lives = game->getHeartCount();
        tapCell(c.row, c.col);
        ASSERT_EQ(game->getHeartCount(), lives - 1) << "a wrong mark";
        EXPECT_TRUE(field->cells(c.row, c.col)->objError->activeSelf());
        EXPECT_EQ(flashing(), c.flashes);
        h.run(1.0);
        EXPECT_EQ(flashing(), c.flashes) << "still on while the cell's flash fades";
        h.run(0.5);
        EXPECT_EQ(flashing(), "") << "over with the cell's";
        EXPECT_FALSE(field->cells(c.row, c.col)->objError->activeSelf());
    }
}

} // namespace
} // namespace flowtest
