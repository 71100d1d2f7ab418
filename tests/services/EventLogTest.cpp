/*
 * Checks which analytics calls reach the service, which are written to the log instead and what
 * parameters they carry, depending on the development-run setting and the save's developer-mode
 * option. Most of the tests use a fixture whose recording service and log stand at the two ends of
 * that choice. Message delivery and the coin property reported by a save are covered here too.
 */
#include "ServicesFixture.h"

#include "platform/services/LocalMessaging.h"
#include "services/AnalyticsManager.h"
#include "services/EventSendRules.h"
#include "game/TavoroGame.h"

namespace {

using platform::AnalyticsParameter;

class EventLogTest : public ServicesFixture {
  protected:
};

TEST_F(EventLogTest, SendRulesFollowDevelopmentRunAndDeveloperMode) {
    struct Case {
        const char* name;
        bool devRun, devMode;
        bool sendLogSent, sendLogTextSent, screenSent;
    };
    // user properties and "ad_impression" go out in every run
    const Case cases[] = {
        {"device", false, false, true, true, true},
        {"development run", true, false, false, false, false},
        {"developer mode", false, true, false, true, false},
        {"both", true, true, false, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so both recorders are emptied first and the counts below
        // belong to a single row.
        analytics->clear();
        log().clear();
        platform::Services::settings().devRun = c.devRun;
        record().option.enable_dev_mode = c.devMode;

        AnalyticsManager::SendLog("game_hint_coin");
        AnalyticsManager::SendLogText("level_end", "level", "0012");
        TavoroGame::SetScreenName("Museum");
        AnalyticsManager::SetUserProperty("coin", "230");
        AnalyticsParameter impression[] = {{"currency", std::string("USD")}, {"value", 0.002}};
        AnalyticsManager::SendEvent("ad_impression", impression);

        EXPECT_EQ(analytics->count("game_hint_coin"), c.sendLogSent ? 1 : 0);
        // SendLog does exactly one of the two: a held-back event appears in the log, a sent one
        // doesn't.
        EXPECT_EQ(log().count("send log: game_hint_coin"), c.sendLogSent ? 0 : 1);
        EXPECT_EQ(analytics->count("level_end"), c.sendLogTextSent ? 1 : 0);
        // The text variant ignores developer mode: with only that on, the event is sent and
        // nothing is logged.
        EXPECT_EQ(log().count("send log: level_end > level:0012"), c.devRun ? 1 : 0);
        EXPECT_EQ(analytics->count(platform::kScreenViewEvent), c.screenSent ? 1 : 0);
        EXPECT_FALSE(log().contains("Museum")) << "a screen view is never logged instead";
        EXPECT_EQ(analytics->userProperty("coin"), "230");
        EXPECT_EQ(analytics->count("ad_impression"), 1);
    }
}

TEST_F(EventLogTest, EventsCarryTheirParameters) {
    AnalyticsManager::SendLog("coin_4x_tapped");
    AnalyticsManager::SendLogText("museum_image_changed", "name", "cat");
    TavoroGame::SetScreenName("GameScreen_LV12");
    auto events = analytics->events();
    ASSERT_EQ(events.size(), 3u);
    // SendLog adds a value of 1 by itself, while SendLogText passes on the parameter name and text
    // it was given.
    EXPECT_EQ(events[0].parameters, (std::vector<AnalyticsParameter>{{"value", std::int64_t(1)}}));
    EXPECT_EQ(events[1].parameters, (std::vector<AnalyticsParameter>{{"name", std::string("cat")}}));
    EXPECT_EQ(events[2].name, platform::kScreenViewEvent);
    EXPECT_EQ(events[2].parameters,
              (std::vector<AnalyticsParameter>{{"ParameterScreenName", std::string("GameScreen_LV12")}}));
}

TEST(EventSendRules, UserPropertiesAndImpressionsAreNeverHeldBack) {
    // Goes through the four combinations of the two flags, asking the rule directly without a
    // fixture.
    for (bool devRun : {false, true})
        for (bool devMode : {false, true}) {
            EXPECT_EQ(eventOutcome(EventChannel::UserProperty, devRun, devMode), EventOutcome::Send);
            EXPECT_EQ(eventOutcome(EventChannel::AdImpression, devRun, devMode), EventOutcome::Send);
        }
}

TEST_F(EventLogTest, MessagingLogsTheTokenArrivalButNeverTheToken) {
    auto m = std::make_unique<platform::LocalMessaging>(queue(), 42);
    auto* messaging = m.get();
    platform::Services::install(std::move(m));
    AnalyticsManager::SetupMessaging();
    EXPECT_FALSE(log().contains("Received Registration Token: ")) << "delivered on the main thread's next turn";
    queue().drain();
    EXPECT_EQ(log().count("Received Registration Token: "), 1);
    ASSERT_EQ(messaging->token().size(), 64u);
    EXPECT_FALSE(log().contains(messaging->token()));
    // Logging a shortened token would give part of it away, so its first eight of 64 characters
    // are looked for too.
    EXPECT_FALSE(log().contains(messaging->token().substr(0, 8)));

    messaging->deliver({"news-server", "new levels", {}});
    queue().drain();
    EXPECT_EQ(log().count("Received a new message from: news-server"), 1);
}

} // namespace

namespace {

TEST_F(EventLogTest, EverySaveReportsTheCoinBalance) {
    for (bool devRun : {false, true}) {
        SCOPED_TRACE(devRun ? "development run" : "device");
        platform::Services::settings().devRun = devRun;
        // Init has to come before Save, since it connects the sink through which the save reports
        // its coins.
        AnalyticsManager::Init();
        // The balance differs between the passes, so a property left from the first (230) can't
        // satisfy the second (231).
        record().coin = devRun ? 231 : 230;
        TavoroSaveManager::Save();
        EXPECT_EQ(analytics->userProperty("coin"), devRun ? "231" : "230");
    }
}

} // namespace
