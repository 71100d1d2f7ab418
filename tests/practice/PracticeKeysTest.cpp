// The practice boards from the keyboard: the how-to-play screen's buttons by the focus
// order, a board's cells by its cursor, the hands' key caps, and the same judging as a tap.
#include "PracticeFixture.h"

#include "platform/ui/KeyFocus.h"
#include "tutorial/LessonKeyCap.h"
#include "tutorial/PracticeCursor.h"

namespace practicetest {
namespace {

class PracticeKeys : public PracticeFixture {
  protected:
    std::string cap(platform::GameObject* hand) {
        return hand->findChild("KeyCap")->findChild("Key")->getComponent<platform::Text>()->text();
    }
    PracticeCursor& cursor() { return *board->gameObject().getComponent<PracticeCursor>(); }
};

TEST_F(PracticeKeys, TheSecondBoardIsPlayedOpenedAndLeftFromTheKeyboard) {
    openHowToPlay();
    // the how-to-play screen's buttons in reading order: the three boards, then Back
    while (focus().focused() != &g.practice.openButtons[1]->gameObject())
        key("tab");
    key("enter");
    h.run(0.5);
    ASSERT_EQ(node(), "Practice2");
    board = g.practice.boards[1];
    EXPECT_EQ(cap(board->fingerObject), "Space") << "the cursor starts on the cell the hand points at";
    keys({"space", "shift+right", "shift+right", "shift-released"});
    EXPECT_EQ(marksText(), "YYY\n...\n");
    h.run(2.1);
    ASSERT_TRUE(board->fingerObject2->activeSelf()) << "the second hand points at the last cell";
    EXPECT_EQ(cap(board->fingerObject2), "↓");
    key("down");
    EXPECT_EQ(cap(board->fingerObject2), "←");
    key("left");
    EXPECT_EQ(cap(board->fingerObject2), "Space");
    EXPECT_EQ(count("tutorial_achieved_2"), 0);
    key("space");
    EXPECT_TRUE(board->isSolved);
    EXPECT_EQ(count("tutorial_achieved_2"), 1);
    EXPECT_FALSE(cursor().wantsKeys()) << "a solved board gives the keys to the screen's buttons";
    h.run(1);
    EXPECT_EQ(node(), "Tutorial") << "and moves on as after taps";
}

TEST_F(PracticeKeys, AWrongKeyMarkFlashesCostsNothingAndBlocksHalfASecond) {
    openHowToPlay();
    openBoard(1);
    keys({"down", "down", "space"}); // the first arrow shows the cursor; (0, 0) is empty in the answer
    EXPECT_EQ(mark(0, 0), CS::Cross) << "it takes its right mark, as after a tap";
    EXPECT_TRUE(cell(0, 0).objError->activeSelf());
    keys({"right", "space"});
    EXPECT_EQ(mark(0, 1), CS::None) << "painting is blocked for half a second";
    h.run(0.6);
    key("space");
    EXPECT_EQ(mark(0, 1), CS::Yes);
    ASSERT_TRUE(cursor().cursorRing());
    EXPECT_EQ(cursor().cursorRing()->canvasCenter(), cell(0, 1).gameObject().canvasCenter());
}

TEST_F(PracticeKeys, ShiftTabLeavesTheBoardForItsBackButton) {
    openHowToPlay();
    openBoard(0);
    key("shift+tab");
    ASSERT_NE(focus().focused(), nullptr);
    while (focus().focused() != &g.practice.boardBackButtons[0]->gameObject())
        key("shift+tab");
    key("enter");
    h.run(0.5);
    EXPECT_EQ(node(), "Tutorial");
}

} // namespace
} // namespace practicetest
