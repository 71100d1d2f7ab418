// The whole game with its how-to-play screen: helpers open a practice board from the
// settings and tap, drag and read its cells through the pointer queue.
#pragma once

#include "flow/FlowFixture.h"
#include "board/RowNumberCounter.h"
#include "platform/ui/ParticleEffect.h"
#include "tutorial/PracticePuzzles.h"
#include "tutorial/TavoroFieldTutorial.h"

namespace practicetest {

using CS = Tavoro::CellStatus;

class PracticeFixture : public flowtest::FlowFixture {
  protected:
    // Starts the game, opens the settings and from there the how-to-play screen.
    void openHowToPlay() {
        startGame();
        g.graph->activate("Setting1", false);
        h.run(0.3);
        tapButton(*g.practice.entryButton);
        h.run(0.5);
    }
    // Opens practice board `no` (0, 1, 2) from the how-to-play screen and lets its
    // 0.1 s input block after the build pass.
    TavoroFieldTutorial& openBoard(int no) {
        tapButton(*g.practice.openButtons[size_t(no)]);
        h.run(0.5);
        board = g.practice.boards[size_t(no)];
        return *board;
    }
    Cell& cell(int row, int col) { return *board->cells(row, col); }
    CS mark(int row, int col) { return cell(row, col).state(); }
    void tap(int row, int col) {
        input().queuePressOn(cell(row, col).gameObject());
        h.frame();
        input().queueReleaseOn(cell(row, col).gameObject());
        h.frame();
    }
    // Drags along row `row` from column `from` to column `to`.
    void drag(int row, int from, int to) {
        input().queuePressOn(cell(row, from).gameObject());
        h.frame();
        input().queueMoveOn(cell(row, to).gameObject());
        h.frame();
        input().queueReleaseOn(cell(row, to).gameObject());
        h.frame();
    }
    std::string marksText() { // rows top first: Y, x or .
        std::string s;
        for (int r = board->height - 1; r >= 0; --r) {
            for (int c = 0; c < board->width; ++c) {
                const CS m = mark(r, c);
                s += m == CS::Yes ? 'Y' : m == CS::Cross ? 'x' : '.';
            }
            s += '\n';
        }
        return s;
    }
    // Taps every filled cell of the answer, bottom row first.
    void solveByTaps() {
        for (int r = 0; r < board->height; ++r)
            for (int c = 0; c < board->width; ++c)
                if (board->answer.isFilled(r, c)) tap(r, c);
    }

    TavoroFieldTutorial* board = nullptr;
};

} // namespace practicetest
