// Recording a solve: the save record, the artwork of the level, the events and the
// attribution milestones, and which level the next button opens.
#include "FlowFixture.h"

namespace flowtest {
namespace {

using Solve = FlowFixture;

// A returning player with levels 1 .. n - 1 solved (so level n is next).
void upTo(TavoroSaveData& d, int n) {
    // The bound is strict: upTo(d, 7) marks levels 1 to 6 and leaves 7 as the next one, while
    // upTo(d, kLevels + 1) marks the whole catalogue.
    for (int s = 1; s < n; ++s)
        d.solved_level[s] = true;
}

// Menu entries count from 0 and levels from 1, so entry 6 is level 7 here and in the tests below.
TEST_F(Solve, SolvingALevelRecordsItAndSendsItsEvents) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { upTo(d, 7); });
    startGame();
    openFromMenu(6);
    ASSERT_EQ(stage(), 7);
    solveBoard();
    ASSERT_TRUE(field->isSolved);
    auto& d = TavoroSaveManager::SaveData();
    EXPECT_TRUE(d.solved_level.count(7));
    // The seed set six solved_level flags but left solved_count alone. The count is kept on its
    // own and not derived from the flags, so this solve makes it 1, not 7.
    EXPECT_EQ(d.solved_count, 1);
    EXPECT_EQ(stored(7), nullptr);
    ASSERT_FALSE(d.solved_log.empty());
    EXPECT_EQ(d.solved_log.back(), 7);
    EXPECT_EQ(count("level_achieved_0007"), 1);
    EXPECT_EQ(count("level_end"), 1);
    EXPECT_TRUE(attributed("solved_007")) << "the first solve is a milestone";
    // The key has to be checked before its value: operator[] adds a missing key as false, so the
    // next line alone would also pass if the solve had recorded nothing.
    ASSERT_TRUE(d.purchased_level.count("p7"));
    EXPECT_FALSE(d.purchased_level["p7"]) << "solved, to be bought";
    EXPECT_GE(d.current_random_level, 42) << "every solve draws the next random level";
    // The menu moved on.
    EXPECT_EQ(entry(6).status, LS::Solved);
    // Level 8 was locked behind level 7, so this entry changes only if the menu is refreshed after
    // the solve.
    EXPECT_EQ(entry(7).status, LS::Solving);
    // The checks above read the record in memory; this one looks for the count in the saved text,
    // so a solve that was never written out fails here.
    EXPECT_NE(savedFile().find("\"solved_count\": 1"), std::string::npos);
}

// The first wall is taken by "old", which tells the first empty wall from simply the first. Round
// 0 hangs p3 at index 1. Round 1 solves the same level again while index 2 is still free, and must
// leave it free.
TEST_F(Solve, TheFirstThreeLevelsHangTheirPictureOnTheFirstEmptyWallOnce) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        upTo(d, 3);
        d.museum_put = {"old", "", ""};
    });
    startGame();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        openFromMenu(2);
        ASSERT_EQ(stage(), 3);
        solveBoard();
        auto& d = TavoroSaveManager::SaveData();
        EXPECT_TRUE(d.purchased_level["p3"]);
        EXPECT_EQ(d.museum_put[0], "old");
        EXPECT_EQ(d.museum_put[1], "p3");
        EXPECT_EQ(d.museum_put[2], "") << "not hung twice";
        // The clear screen needs time to play out before the second round goes back to the menu.
        h.run(6);
    }
}

// A first solve enters the artwork as false, still to be bought, as level 7 shows above. Solving
// level 4 again must not write that false over the true of a picture the player already owns.
TEST_F(Solve, ABoughtArtworkStaysOwnedWhenItsLevelIsSolvedAgain) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        upTo(d, 9);
        d.purchased_level["p4"] = true;
    });
    startGame();
    openFromMenu(3);
    solveBoard();
    EXPECT_TRUE(TavoroSaveManager::SaveData().purchased_level["p4"]);
}

// The milestone follows solved_count, not the number of different levels: levels 8 and 7 are both
// marked solved in the seed, yet solving them again takes the count from 3 to 4 and then to 5. The
// event carries the number of the level, so the fifth solve on level 7 reports solved_007.
TEST_F(Solve, TheFifthSolveIsAMilestoneAndTheSecondIsNot) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        upTo(d, 9);
        d.solved_count = 3;
    });
    startGame();
    openFromMenu(7); // the 4th solve
    solveBoard();
    // With nothing sent by the 4th solve, the single event expected below can only come from the
    // 5th.
    EXPECT_TRUE(attribution->events().empty());
    h.run(6);
    openFromMenu(6); // the 5th: level 7
    solveBoard();
    ASSERT_EQ(attribution->events().size(), 1u);
    EXPECT_EQ(attribution->events()[0], "solved_007");
}

// With every catalogue level solved, the entry after the last one, index kLevels, opens random
// play, and the level on the board comes from current_random_level. The solve goes out under the
// shared RANDOM name in place of the numbered one, while level_end is sent as for an ordinary
// level.
TEST_F(Solve, InRandomModeTheSolveIsReportedAsRandom) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        upTo(d, kLevels + 1);
        d.current_random_level = 44;
    });
    startGame();
    openFromMenu(kLevels);
    ASSERT_EQ(stage(), 44);
    solveBoard();
    EXPECT_EQ(count("level_achieved_RANDOM"), 1);
    EXPECT_EQ(count("level_achieved_0044"), 0);
    EXPECT_EQ(count("level_end"), 1);
}

TEST_F(Solve, HowToPlaySendsOnlyItsOwnEvent) {
    startGame(); // first start: how-to-play
    ASSERT_EQ(stage(), 1);
    field->forceSolve();
    h.run(2.5);
    EXPECT_EQ(count("level_achieved_how_to_play"), 1);
    EXPECT_EQ(count("level_end"), 0);
}

// The seed keeps the possible answers apart: after the old log entry 5 would come level 6, and the
// newest unsolved level is 20. Only following the level just solved, 10, gives 11.
TEST_F(Solve, TheNextButtonOpensTheLevelAfterTheOneSolved) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        upTo(d, 20);
        d.solved_log = {5};
    });
    startGame();
    openFromMenu(9); // level 10, solved before
    solveBoard();
    h.run(5.5);
    // The button comes up with the clear screen and not at the moment of the solve, hence the run
    // before this check.
    ASSERT_TRUE(g.nextButton->gameObject().activeInHierarchy());
    tapButton(*g.nextButton);
    EXPECT_EQ(stage(), 11);
    EXPECT_FALSE(field->isSolved);
}

// The clear screen hides the board's tools and shows its own buttons; the next board
// puts both back as they were.
TEST_F(Solve, TheNextBoardGetsBackWhatTheClearScreenHid) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        upTo(d, 20);
        d.solved_log = {5};
    });
    startGame();
    openFromMenu(9);
    platform::GameObject& view = g.gameView->gameObject();
    // A piece belongs to just one of the two screens: onTheClearScreen is true for what the solve
    // brings up and false for what it hides.
    struct Piece {
        const char* name;
        platform::GameObject* object;
        bool onTheClearScreen;
    };
    // The objects are looked up once, while the board is showing, so all three checks below look
    // at the same ones.
    const Piece pieces[] = {
        {"restart button", &g.restartButton->gameObject(), false},
        {"pen/cross switch", &field->penClose->gameObject(), false},
        {"hint button", view.findDeep("HintButton"), false},
        {"next button", &g.nextButton->gameObject(), true},
        {"level title", &g.clearTitle->gameObject(), true},
    };
    // A piece should be active exactly when its flag equals the screen asked about. The hint
    // button has false, so it is expected on the board (false == false) and hidden on the clear
    // screen. A failed ASSERT in here leaves only the lambda; the test itself goes on.
    auto expectShown = [&](bool clearScreen) {
        for (const Piece& p : pieces) {
            ASSERT_NE(p.object, nullptr) << p.name;
            EXPECT_EQ(p.object->activeInHierarchy(), p.onTheClearScreen == clearScreen)
                << p.name << (clearScreen ? " on the clear screen" : " on the board");
        }
    };
    expectShown(false);
    solveBoard();
    h.run(5.5);
    expectShown(true);
    tapButton(*g.nextButton);
    h.run(0.5);
    ASSERT_EQ(stage(), 11);
    expectShown(false);
}

// With availability set to Never no ad can appear, so the "not ready" line in the log is the trace
// that one was asked for. The check that it is absent has to come before the step to level 3,
// which writes it.
TEST_F(Solve, TheNextButtonNeverShowsAnInterstitialBeforeLevelTwoButMayBeforeLevelThree) {
    network->settings().availability = platform::AdAvailability::Never;
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { d.solved_log = {1}; });
    startGame();
    openFromMenu(0);
    field->forceSolve(); // level 1 again: the log now says 1, 1
    h.run(5.5);
    tapButton(*g.nextButton);
    ASSERT_EQ(stage(), 2);
    EXPECT_FALSE(h.logContains("interstitial is not ready")) << "none before level 2";
    solveBoard();
    h.run(5.5);
    tapButton(*g.nextButton);
    ASSERT_EQ(stage(), 3);
    EXPECT_TRUE(h.logContains("interstitial is not ready")) << "asked for before level 3";
}

// Level 10 lies well past the point where the next button starts asking for an interstitial, so a
// missing log line here is due to the way the level was opened and not to its number.
TEST_F(Solve, AMenuTapNeverShowsAnInterstitial) {
    network->settings().availability = platform::AdAvailability::Never;
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { upTo(d, 20); });
    startGame();
    openFromMenu(9);
    EXPECT_EQ(stage(), 10);
    EXPECT_FALSE(h.logContains("interstitial is not ready"));
}

} // namespace
} // namespace flowtest

namespace flowtest {
namespace {

// The lesson of a first start counts as a real solve of level 1: it is logged once, and its
// picture is owned and hung. The next button then goes on to level 2, whereas a lesson opened from
// the settings leads back to the settings.
TEST_F(Solve, AfterTheFirstStartsLessonTheNextButtonOpensLevelTwo) {
    startGame();
    ASSERT_EQ(stage(), 1);
    field->forceSolve();
    h.run(5.5);
    tapButton(*g.nextButton);
    EXPECT_EQ(stage(), 2);
    EXPECT_EQ(node(), "Game");
    EXPECT_EQ(TavoroSaveManager::SaveData().solved_log, (std::vector<int>{1}));
    EXPECT_TRUE(TavoroSaveManager::SaveData().purchased_level["p1"]);
    EXPECT_EQ(TavoroSaveManager::SaveData().museum_put[0], "p1");
}

// Levels 1 to 4 are solved, so the newest is 5; with unsolved levels left, the button must not
// switch to random mode.
TEST_F(Solve, ThePlayButtonOfTheLevelSelectOpensTheNewestLevel) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { upTo(d, 5); });
    startGame();
    tapButton(*g.menu.playButton);
    h.run(0.5);
    EXPECT_EQ(stage(), 5);
    EXPECT_EQ(node(), "Game");
    EXPECT_FALSE(game->isRandomMode);
}

} // namespace
} // namespace flowtest

namespace flowtest {
namespace {

// How-to-play left half done: the play buttons open the newest level, not the settings.
class PlayAfterHowToPlay : public FlowFixture, public ::testing::WithParamInterface<bool> {};

// A lesson started from the settings remembers the way back there for its next button. Leaving it
// unsolved through the menu button must not let that way back take over the play buttons: with
// levels 1 to 5 solved, both have to open level 6.
TEST_P(PlayAfterHowToPlay, OpensTheNewestLevel) {
    const bool fromMuseum = GetParam();
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        d.solved_count = 5;
        upTo(d, 6);
    });
    startGame();
    g.menu.settingsButton->click();
    h.run(0.5);
    tapButton(*g.settings.howToPlayButton);
    h.run(0.5);
    ASSERT_EQ(stage(), 1);
    tapButton(*g.menuButton);
    h.run(0.5);
    if (fromMuseum) {
        g.graph->activate("Museum", false);
        h.run(0.5);
        tapButton(*g.museum.playButton);
    } else {
        tapButton(*g.menu.playButton);
    }
    h.run(0.5);
    EXPECT_EQ(node(), "Game");
    EXPECT_EQ(stage(), 6);
}

// The parameter picks the play button, false for the level select's and true for the museum's, and
// the lambda turns it into a readable test name.
INSTANTIATE_TEST_SUITE_P(Solve, PlayAfterHowToPlay, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Museum" : "LevelSelect"; });

} // namespace
} // namespace flowtest
