// Start-up: the first start opens how-to-play on the board; later starts count the
// hours since the first for the retention events and open the level select.
#include "FlowFixture.h"

#include "platform/render/ApplicationPause.h"

namespace flowtest {
namespace {

using StartUp = FlowFixture;

// Nothing is seeded, so the game finds no earlier record. The expected day and time are those of
// the fixture's clock, the same moment the other tests pass to seedReturning.
TEST_F(StartUp, FirstStartOpensHowToPlayOnTheBoard) {
    startGame();
    for (const char* p : {"install_version", "install_day", "ad_score_inter", "ad_score_reward", "ad_score"})
        EXPECT_TRUE(analytics->userProperty(p).has_value()) << p;
    EXPECT_EQ(analytics->userProperty("install_day"), "20260101");
    EXPECT_EQ(analytics->userProperty("ad_score"), "0");
    auto& d = TavoroSaveManager::SaveData();
    EXPECT_FALSE(d.is_first_time);
    EXPECT_EQ(d.first_time_utc, "2026/01/01 12:00:00");
    EXPECT_EQ(node(), "Game");
    EXPECT_TRUE(g.gameView->isVisible());
    EXPECT_FALSE(g.menu.view->isVisible());
    EXPECT_EQ(stage(), 1);
    // The lesson that opens by itself sends the same event as the button in the settings, so this
    // event alone does not prove a tap.
    EXPECT_EQ(count("settings_howtoplay_tapped"), 1);
    EXPECT_NE(savedFile().find("\"open_count\": 1"), std::string::npos) << savedFile();
    EXPECT_FALSE(game->initializing);
    EXPECT_EQ(game->GetLevelCount(), kLevels);
    // The menu has one item more than there are levels; the extra one at the end is the entry for
    // random play.
    EXPECT_EQ(game->menuItems.size(), size_t(kLevels) + 1);
}

// The install properties describe the first start only; a later start must not move
// "install_version" to the version the player updated to.
TEST_F(StartUp, ALaterStartSetsNoInstallProperties) {
    seedReturning();
    startGame();
    for (const char* p : {"install_version", "install_day"})
        EXPECT_FALSE(analytics->userProperty(p).has_value()) << p;
}

// The age is given in minutes because the first case has to stop one minute short of a full day:
// 23 * 60 + 59 = 1439, against 1440 for 24 hours.
struct RetentionCase {
    const char* name;
    int minutesSinceFirst;
    const char* event; // nullptr: none
};

class Retention : public FlowFixture, public ::testing::WithParamInterface<RetentionCase> {};

// The three counts are added first, so a start that sent two events fails even if the right one is
// among them. A sum of 1 together with a count of 1 for the expected event leaves nothing for the
// other two.
TEST_P(Retention, ALaterStartSendsAtMostOneEventByTheHoursSinceTheFirst) {
    const RetentionCase& c = GetParam();
    seedReturning(utcMinutesAgo(c.minutesSinceFirst));
    startGame(false);
    int sent = 0;
    for (const char* e : {"d1_retained", "d3_retained", "d7_retained"})
        sent += count(e);
    EXPECT_EQ(sent, c.event ? 1 : 0);
    if (c.event) {
        EXPECT_EQ(count(c.event), 1);
    }
    // A later start opens the museum.
    EXPECT_EQ(node(), "Museum");
    EXPECT_TRUE(g.museum.view->isVisible());
    EXPECT_FALSE(g.menu.view->isVisible());
    EXPECT_FALSE(g.gameView->isVisible());
}

// The cases sit on both sides of each limit, and a limit belongs to the later event: 71 hours
// still gives d1 and 72 gives d3, 167 gives d3 and 168 gives d7. The last case, 30 days, shows
// that d7 is still sent long after the seventh day.
INSTANTIATE_TEST_SUITE_P(Hours, Retention,
                         ::testing::Values(RetentionCase{"h23m59", 23 * 60 + 59, nullptr},
                                           RetentionCase{"h24", 24 * 60, "d1_retained"},
                                           RetentionCase{"h71", 71 * 60, "d1_retained"},
                                           RetentionCase{"h72", 72 * 60, "d3_retained"},
                                           RetentionCase{"h167", 167 * 60, "d3_retained"},
                                           RetentionCase{"h168", 168 * 60, "d7_retained"},
                                           RetentionCase{"month", 30 * 24 * 60, "d7_retained"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a stored time there is nothing to count hours from, so the start stores the current time
// and sends no retention event. The record still counts as a returning player's, so the lesson
// must not open.
TEST_F(StartUp, ALaterStartWithoutAFirstStartTimeSetsItAndSendsNothing) {
    seedReturning("");
    startGame();
    EXPECT_EQ(TavoroSaveManager::SaveData().first_time_utc, "2026/01/01 12:00:00");
    EXPECT_EQ(count("d1_retained") + count("d3_retained") + count("d7_retained"), 0);
    EXPECT_EQ(count("settings_howtoplay_tapped"), 0) << "not a first start";
}

// The seed is already at the limit; one more start would make it 64 if the count went on. Both the
// record in memory and the saved text are checked.
TEST_F(StartUp, TheStartCountStopsAt63) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { d.open_count = 63; });
    startGame();
    EXPECT_EQ(TavoroSaveManager::SaveData().open_count, 63);
    EXPECT_NE(savedFile().find("\"open_count\": 63"), std::string::npos);
}

// This and the next test hold the two sides of the limit, 13 and 14. The seeds set only
// solved_count and no solved_level flags, so it is the count that decides.
TEST_F(StartUp, ThirteenSolvesDoNotSetUpMessaging) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { d.solved_count = 13; });
    startGame();
    EXPECT_EQ(messaging->subscriberCount(), 0);
}

TEST_F(StartUp, FourteenSolvesSetUpMessagingAtEveryStart) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { d.solved_count = 14; });
    startGame();
    EXPECT_EQ(messaging->subscriberCount(), 1);
}

TEST_F(StartUp, ABrokenCatalogueIsReportedAndNothingIsServed) {
    h->resources().addText("levels", "1,a,a,a,5\n1,1,1\n");
    startGame();
    ASSERT_TRUE(game->catalogueError().has_value());
    EXPECT_NE(game->catalogueError()->message.find("levels:2"), std::string::npos)
        << game->catalogueError()->message;
    EXPECT_TRUE(game->levels.empty());
    EXPECT_TRUE(game->menuItems.empty());
    EXPECT_FALSE(field->hasLevel()) << "no level is opened from half a catalogue";
}

} // namespace
} // namespace flowtest

namespace flowtest {
namespace {

// The scene is built by hand here so that the analytics flag can be lowered first and the start-up
// caught while it waits. Attribution must already be connected at that point, but no level may be
// loaded; raising the flag lets the rest run, and the connect count must stay at 2.
TEST_F(StartUp, AttributionAndAdsComeUpBeforeStartUpWaitsForAnalytics) {
    seedReturning();
    TavoroGame::AnalyticsInitialized = false;
    g = scene::buildGame(h.world());
    game = g.game;
    h.frame();
    h.run(0.1);
    // The game's attribution component connects with opt-in, the controller on its own.
    EXPECT_EQ(attribution->optIns(), 1) << "the player is opted in before the wait";
    EXPECT_EQ(attribution->connects(), 2) << "attribution is connected before the wait";
    EXPECT_EQ(game->GetLevelCount(), 0) << "the rest waits for analytics";
    EXPECT_TRUE(game->initializing);
    // The flag is static and outlives this test. The checks before this line are EXPECTs, which do
    // not end the test, so a failure there still gets here and the flag is not left lowered for
    // later tests.
    TavoroGame::AnalyticsInitialized = true;
    h.run(0.1);
    EXPECT_EQ(attribution->connects(), 2) << "and is not connected again after it";
    EXPECT_EQ(game->GetLevelCount(), kLevels);
    EXPECT_FALSE(game->initializing);
}

// Start-up has already connected and opted in, so the counts are compared with those taken just
// before the pause. Going into the pause adds no connect; coming back adds two connects but only
// one opt-in, since the controller connects without opting in.
TEST_F(StartUp, AResumeReconnectsAttribution) {
    seedReturning();
    startGame();
    const int before = attribution->connects();
    const int optedIn = attribution->optIns();
    platform::sendApplicationPause(h.world(), true);
    EXPECT_EQ(attribution->connects(), before);
    platform::sendApplicationPause(h.world(), false);
    EXPECT_EQ(attribution->connects(), before + 2) << "the component and the controller both connect";
    EXPECT_EQ(attribution->optIns(), optedIn + 1) << "the component opts in again";
}

// How-to-play from the settings and its way back once the lesson board is solved.
TEST_F(StartUp, HowToPlayFromTheLevelSelectReturnsToTheFirstSettingsPage) {
    // A later start does not open the lesson itself, so the one settings_howtoplay_tapped event
    // counted below comes from the tap on the button.
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { d.solved_count = 5; });
    startGame();
    g.menu.settingsButton->click();
    h.run(0.5);
    ASSERT_EQ(node(), "Setting1");
    tapButton(*g.settings.howToPlayButton);
    h.run(0.5);
    EXPECT_EQ(node(), "Game");
    ASSERT_EQ(stage(), 1);
    EXPECT_EQ(count("settings_howtoplay_tapped"), 1);
    field->forceSolve();
    h.run(5.5);
    // On an ordinary board this button opens the following level; after a lesson begun in the
    // settings it goes back to the page the lesson was opened from.
    tapButton(*g.nextButton);
    h.run(0.5);
    EXPECT_EQ(node(), "Setting1");
    EXPECT_TRUE(g.settings.view->isVisible());
}

// Settings opened from a board are the page Setting2, not Setting1, and the lesson has to return
// to that same page. The lesson also replaced level 8 on the board with level 1, so level 8 must
// be opened again on the way back, or the player would return to the solved lesson.
TEST_F(StartUp, HowToPlayFromALevelReturnsToTheSecondSettingsPageAndReopensTheLevel) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        d.solved_count = 5;
        for (int s = 1; s < 8; ++s)
            d.solved_level[s] = true;
    });
    startGame();
    openFromMenu(7);
    ASSERT_EQ(stage(), 8);
    tapObject(*field->settingButton);
    h.run(0.5);
    ASSERT_EQ(node(), "Setting2");
    tapButton(*g.settings.howToPlayButton);
    h.run(0.5);
    ASSERT_EQ(stage(), 1);
    field->forceSolve();
    h.run(5.5);
    tapButton(*g.nextButton);
    h.run(0.5);
    EXPECT_EQ(node(), "Setting2");
    EXPECT_EQ(stage(), 8) << "the level it came from is back on the board";
}

} // namespace
} // namespace flowtest
