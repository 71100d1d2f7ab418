// The level menu: what each entry shows and which one bounces, where the menu
// scrolls, and opening levels from it.
#include "FlowFixture.h"

#include "platform/ui/Image.h"
#include "ui/FadeIn.h"

namespace flowtest {
namespace {

using Menu = FlowFixture;

// Seeds a saved game, starts the game through the shared fixture, and compares the menu's entries,
// the current stage and the random-mode flag with what that save calls for. The tests here write
// the save before startGame, because the menu's first state is what many of them check. Entries
// count from 0 and stages from 1, so entry(20) is stage 21, and entry(kLevels), one past the last
// level, is the random entry. Later tests change the save through the game itself and read the
// same entries again.
void solveFirst(TavoroSaveData& d, int n) {
    for (int s = 1; s <= n; ++s)
        d.solved_level[s] = true;
}

TEST_F(Menu, ANewPlayerSeesTheFirstLevelPlayableAndEverythingElseLocked) {
    seedReturning();
    startGame();
    EXPECT_EQ(entry(0).status, LS::Solving);
    EXPECT_TRUE(bounces(0));
    // The bound is inclusive, so the loop also covers the random entry at index kLevels and
    // expects it to be locked too.
    for (int i = 1; i <= kLevels; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entry(i).status, LS::NotOpen);
        EXPECT_FALSE(bounces(i));
    }
    EXPECT_TRUE(entry(kLevels).isRandom);
    // With 20 levels solved the opening position is 19, one before the playable entry. With none
    // solved there is no entry before it, so the position stays at 0.
    EXPECT_EQ(game->openingPos, 0);
    EXPECT_FLOAT_EQ(g.menu.scroll->verticalNormalizedPosition(), 1.f) << "the top";
}

TEST_F(Menu, AfterTwentySolvesTheTwentyFirstLevelIsNextAndTheMenuScrollsToIt) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { solveFirst(d, 20); });
    startGame();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(entry(i).status, LS::Solved) << i;
    EXPECT_EQ(entry(20).status, LS::Solving);
    EXPECT_TRUE(bounces(20));
    EXPECT_EQ(game->openingPos, 19);
    const float n = kLevels;
    // The menu has three entries to a row. Since n is a float, (n - 19) / 3 keeps its fraction,
    // while kLevels / 3 is a whole number of rows. Near the top the result passes 1 (position 0
    // gives more than 1), hence the clamp below.
    const float expected = (0.5f + (n - 19) / 3) / float(kLevels / 3);
    EXPECT_NEAR(game->scrollRect ? g.menu.scroll->verticalNormalizedPosition() : 0,
                std::clamp(expected, 0.f, 1.f), 0.02f);
}

TEST_F(Menu, WithEveryLevelSolvedTheRandomEntryIsNextAndTheCompletionTimeIsSetOnce) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { solveFirst(d, kLevels); });
    startGame();
    EXPECT_EQ(entry(kLevels).status, LS::Solving);
    EXPECT_TRUE(bounces(kLevels));
    const std::string first = TavoroSaveManager::SaveData().solved_all_time_utc;
    EXPECT_EQ(first, "2026/01/01 12:00:00");
    // Time passes before the menu is loaded again, so a second stamp taken from a running clock
    // would differ from the first.
    h.run(5);
    game->loadMenu();
    EXPECT_EQ(TavoroSaveManager::SaveData().solved_all_time_utc, first) << "set once";
}

TEST_F(Menu, ALevelWithProgressAfterTheNextOneIsPlayableButDoesNotBounce) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        // Stages 1 and 2 are solved, so entry 2 is next. The progress on stage 9 belongs to entry
        // 8, well past it.
        solveFirst(d, 2);
        TavoroProgressData p;
        p.level_no = 9;
        d.progress_data[9] = p;
    });
    startGame();
    EXPECT_EQ(entry(2).status, LS::Solving);
    EXPECT_TRUE(bounces(2));
    EXPECT_EQ(entry(8).status, LS::Solving);
    EXPECT_FALSE(bounces(8));
    tapEntry(8);
    EXPECT_EQ(stage(), 9) << "it can be tapped";
}

TEST_F(Menu, ALockedEntryOpensNothingAndAPlayableOneOpensItsLevelOnTheBoard) {
    seedReturning();
    startGame();
    ASSERT_EQ(node(), "LevelSelect");
    // Entry 5 would open stage 6, which is the number the next check rules out.
    tapEntry(5);
    EXPECT_NE(stage(), 6);
    EXPECT_EQ(node(), "LevelSelect");
    tapEntry(0);
    h.run(0.5);
    EXPECT_EQ(stage(), 1);
    EXPECT_EQ(node(), "Game");
    EXPECT_TRUE(g.gameView->isVisible());
    EXPECT_FALSE(game->isRandomMode);
}

TEST_F(Menu, TheRandomEntryOpensTheStoredRandomLevelInRandomMode) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        solveFirst(d, kLevels);
        d.current_random_level = 45;
    });
    startGame();
    tapEntry(kLevels);
    EXPECT_TRUE(game->isRandomMode);
    EXPECT_EQ(stage(), 45);
}

TEST_F(Menu, APlainEntryTappedAfterTheRandomOneLeavesRandomMode) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        solveFirst(d, kLevels);
        d.current_random_level = 45;
    });
    startGame();
    tapObject(entry(kLevels).gameObject());
    h.run(0.5);
    // Without this the last checks could pass although random mode had never been on.
    ASSERT_TRUE(game->isRandomMode);
    openFromMenu(3);
    EXPECT_EQ(stage(), 4);
    EXPECT_FALSE(game->isRandomMode);
    EXPECT_EQ(field->levelNameText->text(), "LEVEL 4") << "a random board has no title";
}

TEST_F(Menu, AStoredRandomLevelTheCatalogueLacksGivesAFreshDrawFromPosition41) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { d.current_random_level = 999; });
    startGame();
    TavoroLevel* level = game->getCurrentRandomLevel();
    ASSERT_NE(level, nullptr);
    // Position 41 counts from zero, so it holds stage 42, the lowest the draw may give.
    EXPECT_GE(level->stageNo, 42);
    EXPECT_EQ(TavoroSaveManager::SaveData().current_random_level, 999) << "the fresh draw is not stored";
}

TEST_F(Menu, ClearingToAStageMarksThatManyAndRefreshesEveryEntry) {
    seedReturning();
    startGame();
    game->clearToTheStage(10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(entry(i).status, LS::Solved) << i;
    EXPECT_EQ(entry(10).status, LS::Solving);
    // Asking for more stages than there are must stop at the catalogue's end, leaving exactly
    // kLevels solved marks.
    game->clearToTheStage(1000);
    EXPECT_EQ(int(TavoroSaveManager::SaveData().solved_level.size()), kLevels) << "the whole catalogue";
    EXPECT_EQ(entry(kLevels).status, LS::Solving);
    game->resetSaveData();
    EXPECT_EQ(entry(0).status, LS::Solving);
    EXPECT_EQ(entry(1).status, LS::NotOpen) << "a reset refreshes every entry, not only the neighbourhood";
    EXPECT_EQ(entry(30).status, LS::NotOpen);
}

TEST_F(Menu, LevelsOpenFlippedWithTheirAnswerOnTop) {
    seedReturning();
    startGame();
    tapEntry(0);
    // Every test level's answer is its first catalogue line: the board's top row.
    for (int c = 0; c < field->width; ++c)
        EXPECT_TRUE(field->answer.isFilled(field->height - 1, c));
    // Solving stages 1 to 3 also makes entry 3 the next playable one, so the tap below can open
    // stage 4.
    game->clearToTheStage(3); // reloads the catalogue
    tapEntry(3);
    ASSERT_EQ(stage(), 4);
    EXPECT_TRUE(field->answer.isFilled(field->height - 1, 0)) << "a reloaded level is flipped too";
    // An unflipped level would have its filled line in row 0, so this cell must be empty.
    EXPECT_FALSE(field->answer.isFilled(0, 0));
}

} // namespace
} // namespace flowtest

namespace flowtest {
namespace {

TEST_F(Menu, ALevelOpenedFromTheMenuTakesItsPictureColours) {
    seedReturning();
    // The picture is one solid blue, so the expected colour does not depend on which pixel a cell
    // takes.
    h->resources().addPicture("level_images/p1", platform::Picture(10, 10, platform::Color(0, 0, 1, 1)));
    startGame();
    ASSERT_FALSE(g.gameView->isVisible()) << "the board is built while hidden";
    openFromMenu(0);
    ASSERT_EQ(stage(), 1);
    const platform::Color c = field->cells(4, 0)->ans->image()->color();
    EXPECT_FLOAT_EQ(c.b, 1.f);
    // Plain white also has full blue, so red must be checked to tell the two apart.
    EXPECT_FLOAT_EQ(c.r, 0.f);
}

} // namespace
} // namespace flowtest

namespace flowtest {
namespace {

// Back at the menu after solving the next level, it has moved on and scrolls to it.
TEST_F(Menu, AfterASolveTheMenuMovesOnAndScrollsToTheNewLevel) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { solveFirst(d, 20); });
    startGame();
    openFromMenu(20);
    ASSERT_EQ(stage(), 21);
    solveBoard();
    ASSERT_TRUE(field->isSolved);
    h.run(6);
    tapButton(*g.menuButton);
    h.run(0.6);
    EXPECT_EQ(entry(20).status, LS::Solved);
    EXPECT_EQ(entry(21).status, LS::Solving);
    EXPECT_TRUE(bounces(21));
    EXPECT_FALSE(bounces(20));
    // One more solve moves the opening position from 19 to 20, and the expected scroll below uses
    // 20 in the same formula.
    EXPECT_EQ(game->openingPos, 20);
    const float n = kLevels;
    const float expected = (0.5f + (n - 20) / 3) / float(kLevels / 3);
    EXPECT_NEAR(g.menu.scroll->verticalNormalizedPosition(), std::clamp(expected, 0.f, 1.f), 0.02f);
}

} // namespace
} // namespace flowtest
