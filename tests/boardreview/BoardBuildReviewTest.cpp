// The board's build and its coin controller and input block. A disabled test is a fault
// in TavoroField.cpp still waiting for its fix there; its comment says what is wrong.
#include "coins/CoinFixture.h"

namespace coinstest {
namespace {

class BuildReview : public CoinFixture {
  protected:
    // Opens level n the way the game does, without the helper's own coin Init.
    void openAsTheGameDoes(int n) {
        std::string error;
        ASSERT_TRUE(scene::openLevel(h.world(), n, &error)) << error;
        h.run(0.2);
    }
};

// Every build restarts the coin controller: the x4 button comes back at full alpha after
// a level whose x4 was taken, and the hint bulb's idle time starts at the build.
TEST_F(BuildReview, EveryBuildRestartsTheCoinController) {
    openAsTheGameDoes(7);
    coins->setMoreCoinAlpha(0.3f); // as after the x4 offer was taken
    h.run(20);
    const double builtAt = h->time();
    openAsTheGameDoes(12);
    EXPECT_FLOAT_EQ(coins->moreCoinSprite.front()->alpha(), 1.f) << "the x4 button comes back";
    EXPECT_GE(coins->idleSince(), builtAt) << "the hint bulb waits 30 s from the build";
}

// A wrong mark schedules ResetDrawWaiting 0.5 s later; a new build within that time (a
// restart) sets its own 0.1 s input block, which that old call must not clear early.
TEST_F(BuildReview, ABuildBlocksInputForATenthOfASecondEvenAfterAWrongMark) {
    openAsTheGameDoes(12);
    ASSERT_TRUE(field->drawCell(4, 0, false)) << "an empty cell with the pen: a wrong mark";
    ASSERT_TRUE(field->drawWaiting);
    h.run(0.45);
    TavoroGame& game = *TavoroGame::instance;
    game.heartCount = 0;
    field->LoadLevel(*game.currentLevel, false, true);
    const double builtAt = h->time();
    while (field->drawWaiting && h->time() - builtAt < 1)
        h.frame();
    EXPECT_GE(h->time() - builtAt, 0.1 - 1e-9);
}

} // namespace
} // namespace coinstest
