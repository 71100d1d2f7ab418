// The browser's remote configuration: values a fetcher brings reach the game through
// the same gateway as the desktop's file, with no thread, and every answer arrives
// later on the main thread.
#include "ServicesFixture.h"

#include "platform/services/FetchedRemoteConfig.h"
#include "services/AnalyticsManager.h"

#include <optional>

using platform::FetchedRemoteConfig;
using platform::FetchStatus;

namespace {

class FetchedRemoteConfigTest : public ServicesFixture {
  protected:
    // Replaces the fixture's file-reading service with one whose fetches answer `text`.
    FetchedRemoteConfig& installAnswering(std::optional<std::string> text) {
        auto rc = std::make_unique<FetchedRemoteConfig>(queue(), [this, text](FetchedRemoteConfig::Answer answer) {
            ++fetches;
            answer(text, text ? "" : "404 Not Found");
        });
        FetchedRemoteConfig& ref = *rc;
        platform::Services::install(std::move(rc));
        remote = nullptr;
        return ref;
    }
    void drainAll() {
        while (queue().drain() > 0) {}
    }
    int fetches = 0;
};

TEST_F(FetchedRemoteConfigTest, ServerValuesReachTheGameThroughTheGateway) {
    installAnswering(R"({"interstitial_interval": 30, "ab_name": "b"})");
    AnalyticsManager::Init();
    drainAll();
    EXPECT_GE(fetches, 1);
    EXPECT_EQ(AnalyticsManager::GetRemoteValue("interstitial_interval").doubleValue(), 30.0);
    EXPECT_EQ(AnalyticsManager::GetRemoteValue("ab_name").stringValue(), "b");
    // a key the server left out keeps its default
    EXPECT_EQ(AnalyticsManager::GetRemoteValue("auto_x").longValue(), 1);
}

TEST_F(FetchedRemoteConfigTest, FetchesAnswerLaterOnTheMainThreadAndFailuresKeepTheDefaults) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        FetchStatus status;
    };
    for (const Case& c : {Case{"values", std::string(R"({"ab_name": "c"})"), FetchStatus::Success},
                          Case{"no file", std::nullopt, FetchStatus::Failure},
                          Case{"malformed", std::string("[1, 2"), FetchStatus::Failure},
                          Case{"a value that is no plain value", std::string(R"({"ab_name": [1]})"), FetchStatus::Failure}}) {
        SCOPED_TRACE(c.name);
        FetchedRemoteConfig& rc = installAnswering(c.text);
        bool defaultsSet = false;
        rc.setDefaults({platform::RemoteDefault::string("ab_name", "default")}, [&] { defaultsSet = true; });
        std::optional<FetchStatus> got;
        rc.fetch(0, [&](FetchStatus s) { got = s; });
        // The fetcher answered at once, yet nothing has run: the answer waits for the queue.
        EXPECT_FALSE(defaultsSet);
        EXPECT_FALSE(got);
        drainAll();
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.status);
        std::optional<bool> changed;
        rc.activate([&](bool ch) { changed = ch; });
        drainAll();
        ASSERT_TRUE(changed);
        EXPECT_EQ(*changed, c.status == FetchStatus::Success);
        EXPECT_EQ(rc.getValue("ab_name").stringValue(), c.status == FetchStatus::Success ? "c" : "default");
        EXPECT_EQ(rc.lastFailure().empty(), c.status == FetchStatus::Success) << rc.lastFailure();
    }
}

TEST_F(FetchedRemoteConfigTest, AnAnswerAfterTheServiceIsGoneIsDropped) {
    FetchedRemoteConfig::Answer pending;
    auto rc = std::make_unique<FetchedRemoteConfig>(queue(), [&](FetchedRemoteConfig::Answer a) { pending = std::move(a); });
    bool called = false;
    rc->fetch(0, [&](FetchStatus) { called = true; });
    rc.reset();
    ASSERT_TRUE(pending);
    pending(std::string("{}"), "");
    drainAll();
    EXPECT_FALSE(called);
}

} // namespace
