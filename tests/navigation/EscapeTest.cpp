// Escape in the built game: it closes what lies on top with the effect of that thing's
// own close or decline control, and with nothing open it goes back one screen, to the
// screen the player came from (the board to the level select). It never loses a
// reward on the way.
#include "flow/FlowFixture.h"

#include "museum/TavoroMuseum.h"
#include "platform/views/BackHandler.h"

#include <functional>

namespace flowtest {
namespace {

class Escape : public FlowFixture {
  protected:
    void escape() {
        platform::sendBack(h.world()); // what the app does on the Escape key
        h.run(0.5);                     // past the screen animations
    }
    void tapAndSettle(platform::Button& b) {
        tapButton(b);
        h.run(0.5);
    }
    void tapAndSettle(platform::GameObject& o) {
        tapObject(o);
        h.run(0.5);
    }
    int coins() const { return TavoroSaveManager::SaveData().coin; }
    // A returning player who has solved the levels before `stageNo`, at the level select.
    void startWithSolved(int stageNo, bool toLevelSelect = true) {
        seedReturning("2026/01/01 12:00:00", [&](TavoroSaveData& d) {
            for (int s = 1; s < stageNo; ++s)
                d.solved_level[s] = true;
        });
        startGame(toLevelSelect);
    }
    void openSettingsFromMenu() { tapAndSettle(g.menu.settingsButton->gameObject()); }
    void wrongMark(int col) {
        tapCell(0, col); // the answer is the top row: the bottom row is empty
        h.run(0.6);
    }
};

class EscapeCases;
struct EscapeCase {
    const char* name;
    std::function<void(EscapeCases&)> reach; // brings the game to the state Escape is pressed in
    std::function<void(EscapeCases&)> check; // what Escape did
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class EscapeCases : public Escape, public ::testing::WithParamInterface<EscapeCase> {
  public:
    // The fixture's helpers, for the table's lambdas.
    using Escape::coins;
    using Escape::count;
    using Escape::escape;
    using Escape::field;
    using Escape::g;
    using Escape::h;
    using Escape::node;
    using Escape::openCount;
    using Escape::openFromMenu;
    using Escape::openSettingsFromMenu;
    using Escape::runTo;
    using Escape::seedReturning;
    using Escape::solveBoard;
    using Escape::startGame;
    using Escape::startWithSolved;
    using Escape::tapAndSettle;
    using Escape::wrongMark;
    int before = 0;  // coins when Escape is pressed
    double t0 = 0;   // a moment the case remembers
};

TEST_P(EscapeCases, ClosesTheTopmostThingOrGoesBackOneScreen) {
    const EscapeCase& c = GetParam();
    c.reach(*this);
    if (HasFatalFailure()) return;
    escape();
    c.check(*this);
}

const EscapeCase kCases[] = {
    {"DailyBonusDialogPaysTheBonus",
     [](EscapeCases& t) {
         t.seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { d.past_daily_rewarded_day = ""; });
         t.startGame(false);
         t.h.run(3); // the dialog opens 0.1 s after the museum, its buttons 2.3 s later
         ASSERT_EQ(t.openCount("DailyReward"), 1);
         t.before = t.coins();
     },
     [](EscapeCases& t) {
         EXPECT_EQ(t.openCount("DailyReward"), 0);
         EXPECT_EQ(t.count("daily_loseit_tapped"), 1);
         t.h.run(2);
         EXPECT_EQ(t.coins(), t.before + 50) << "the day's floor of 50 coins, as declining pays";
         EXPECT_EQ(t.node(), "Museum");
     }},
    {"DailyBonusDialogCountingUpStaysAndPaysLater",
     [](EscapeCases& t) {
         t.seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { d.past_daily_rewarded_day = ""; });
         t.startGame(false);
         t.h.run(0.5); // open, still counting up: its buttons are not out
         ASSERT_EQ(t.openCount("DailyReward"), 1);
         t.before = t.coins();
     },
     [](EscapeCases& t) {
         EXPECT_EQ(t.openCount("DailyReward"), 1) << "closed before its choice was offered";
         t.h.run(2.5);
         t.escape();
         EXPECT_EQ(t.openCount("DailyReward"), 0);
         t.h.run(2);
         EXPECT_EQ(t.coins(), t.before + 50);
     }},
    {"ArtworkOfferDeclinedKeepsTheBaseReward",
     [](EscapeCases& t) {
         t.startWithSolved(11);
         t.openFromMenu(10);
         t.solveBoard();
         t.t0 = t.h->time();
         t.before = t.coins();
         t.runTo(t.t0 + 1.6);
         ASSERT_EQ(t.openCount("NewArtWork"), 1);
     },
     [](EscapeCases& t) {
         EXPECT_EQ(t.openCount("NewArtWork"), 1) << "closed before its decline was offered";
         t.runTo(t.t0 + 1.5 + 2.3); // the decline shows 2 s after the offer, over ten steps
         t.escape();
         EXPECT_EQ(t.openCount("NewArtWork"), 0);
         EXPECT_EQ(t.count("newartwork_loseit_tapped"), 1);
         EXPECT_EQ(t.count("newartwork_get_tapped"), 0);
         EXPECT_EQ(t.node(), "Game") << "only the offer closed";
         t.h.run(5);
         EXPECT_EQ(t.coins(), t.before + 15) << "five filled cells of a 5 x 5 board, tripled";
         EXPECT_FALSE(TavoroSaveManager::SaveData().purchased_level["p11"]);
     }},
    {"GameOverClosesAsItsCloseButtonDoes",
     [](EscapeCases& t) {
         t.startWithSolved(7);
         t.openFromMenu(6);
         t.h.run(1.5);
         for (int col = 0; col < 3; ++col)
             t.wrongMark(col);
         t.h.run(1.5);
         ASSERT_EQ(t.openCount("GameOver"), 1);
     },
     [](EscapeCases& t) {
         EXPECT_EQ(t.openCount("GameOver"), 0);
         EXPECT_EQ(t.count("nolife_restart_tapped"), 0) << "no choice made";
         EXPECT_EQ(t.count("nolife_recover_tapped"), 0);
         EXPECT_EQ(t.node(), "Game");
     }},
    {"NoVideoNoticeClosesWithItsOk",
     [](EscapeCases& t) {
         t.startWithSolved(7);
         t.g.game->ShowNoVideo();
         t.h.frame();
         ASSERT_EQ(t.openCount("NoVideo"), 1);
     },
     [](EscapeCases& t) {
         EXPECT_EQ(t.openCount("NoVideo"), 0);
         EXPECT_EQ(t.count("novideo_ok_tapped"), 1);
         EXPECT_EQ(t.node(), "LevelSelect");
     }},
    {"MuseumPickerClosesAndTheMuseumStays",
     [](EscapeCases& t) {
         t.startWithSolved(4); // the level select, then the settings, then their museum button
         t.openSettingsFromMenu();
         t.tapAndSettle(t.g.settings.museumButton->gameObject());
         t.h.run(1);
         ASSERT_EQ(t.node(), "Museum");
         t.tapAndSettle(*t.g.museum.homeButton);
         ASSERT_TRUE(t.g.museum.museum->panelShown());
     },
     [](EscapeCases& t) {
         EXPECT_FALSE(t.g.museum.museum->panelShown());
         EXPECT_EQ(t.node(), "Museum") << "the open picker is on top, not the museum";
         EXPECT_TRUE(t.g.museum.view->isVisible());
         // The visit began in the museum (the start), so the path back ends here.
         t.escape();
         EXPECT_EQ(t.node(), "Museum");
     }},
    {"MuseumWithNothingOpenStaysWhenThePlayerCameFromNowhere",
     [](EscapeCases& t) { t.startWithSolved(4, false); },
     [](EscapeCases& t) {
         EXPECT_EQ(t.node(), "Museum");
         EXPECT_TRUE(t.g.museum.view->isVisible());
     }},
    {"BoardFromTheMenuGoesToTheLevelSelect",
     [](EscapeCases& t) {
         t.startWithSolved(4);
         t.openFromMenu(3);
         ASSERT_EQ(t.node(), "Game");
     },
     [](EscapeCases& t) {
         EXPECT_EQ(t.node(), "LevelSelect");
         EXPECT_TRUE(t.g.menu.view->isVisible());
         EXPECT_FALSE(t.g.gameView->isVisible());
     }},
    {"BoardFromTheMuseumGoesToTheLevelSelect",
     [](EscapeCases& t) {
         t.startWithSolved(4, false);
         t.tapAndSettle(*t.g.museum.playButton);
         ASSERT_EQ(t.node(), "Game");
     },
     [](EscapeCases& t) {
         EXPECT_EQ(t.node(), "LevelSelect");
         EXPECT_FALSE(t.g.museum.view->isVisible());
     }},
    {"ClearScreenLeftAtOnceStillPaysTheReward",
     [](EscapeCases& t) {
         t.startWithSolved(7);
         t.openFromMenu(6);
         t.before = t.coins();
         t.solveBoard();
         ASSERT_TRUE(t.field->isSolved);
     },
     [](EscapeCases& t) {
         EXPECT_EQ(t.node(), "LevelSelect");
         t.h.run(5);
         EXPECT_EQ(t.coins(), t.before + 15);
     }},
    {"SettingsFromTheMenuGoBackToTheMenu",
     [](EscapeCases& t) {
         t.startWithSolved(4);
         t.openSettingsFromMenu();
         ASSERT_EQ(t.node(), "Setting1");
     },
     [](EscapeCases& t) {
         EXPECT_EQ(t.node(), "LevelSelect");
         EXPECT_FALSE(t.g.settings.view->isVisible());
     }},
    {"SettingsFromTheBoardGoBackToTheBoard",
     [](EscapeCases& t) {
         t.startWithSolved(4);
         t.openFromMenu(3);
         t.h.run(2);
         t.tapAndSettle(*t.field->settingButton);
         ASSERT_EQ(t.node(), "Setting2");
     },
     [](EscapeCases& t) {
         EXPECT_EQ(t.node(), "Game");
         EXPECT_EQ(t.field->level.stageNo, 4) << "the same board";
     }},
    {"PracticeBoardGoesToThePracticeList",
     [](EscapeCases& t) {
         t.startWithSolved(4);
         t.openSettingsFromMenu();
         t.tapAndSettle(*t.g.practice.entryButton);
         t.tapAndSettle(*t.g.practice.openButtons[0]);
         ASSERT_EQ(t.node(), "Practice1");
     },
     [](EscapeCases& t) { EXPECT_EQ(t.node(), "Tutorial"); }},
    {"PracticeListGoesToTheSettingsNotToEarlierBoards",
     [](EscapeCases& t) {
         t.startWithSolved(4);
         t.openSettingsFromMenu();
         t.tapAndSettle(*t.g.practice.entryButton);
         for (int no : {0, 1, 2}) {
             t.tapAndSettle(*t.g.practice.openButtons[size_t(no)]);
             t.tapAndSettle(*t.g.practice.boardBackButtons[size_t(no)]);
         }
         ASSERT_EQ(t.node(), "Tutorial");
     },
     [](EscapeCases& t) {
         EXPECT_EQ(t.node(), "Setting1");
         t.escape();
         EXPECT_EQ(t.node(), "LevelSelect") << "and on to where the settings were opened from";
     }},
};

INSTANTIATE_TEST_SUITE_P(Game, EscapeCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings' own back button after the how-to-play screen returns where the
// settings were opened from, not to the practice list just left.
TEST_F(Escape, SettingsBackAfterHowToPlayReturnsToTheLevelSelect) {
    startWithSolved(4);
    openSettingsFromMenu();
    tapAndSettle(*g.practice.entryButton);
    tapAndSettle(*g.practice.openButtons[0]);
    tapAndSettle(*g.practice.boardBackButtons[0]);
    tapAndSettle(*g.practice.backButton);
    ASSERT_EQ(node(), "Setting1");
    tapAndSettle(g.settings.backButton->gameObject());
    EXPECT_EQ(node(), "LevelSelect");
}

} // namespace
} // namespace flowtest
