/*
 * Runs the desktop services end to end inside a headless world, then drives the review routine by
 * hand. The first test sends events, vibrations and a rewarded video through the service hub,
 * reads back the files and log lines they leave, and checks that the end of the world clears the
 * hub. The second installs a review service that holds its callbacks, so the test can see the
 * routine waiting at each step.
 */
#include "platform/engine/Harness.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <optional>

namespace {

// A file that can't be opened gives an empty vector, because getline fails at once; callers
// therefore check the size before indexing.
std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(DesktopServices, EventsLandInTheDataFolderAndTheHubResetsWithItsWorld) {
    std::filesystem::path dataDir;
    {
        // The inner block ends the world's life before the last two checks, which look at what its
        // destruction leaves in the hub.
        platform::HeadlessWorld h;
        dataDir = h.dataDir();
        platform::Services::settings().adAppKey = "1a2b3c4d";
        platform::installDesktopServices(h.world());
        EXPECT_EQ(platform::Services::settings().devRun, platform::kDebugBuild) << "a debug build is a development run";
        platform::Services::settings().devRun = false;   // so this test's events go out in every build
        // Written before Init so that the file is there when the fetch started by Init reads it;
        // the wait below ends once its ab_name has reached the log.
        std::ofstream(dataDir / "remote_config.json") << R"({"ab_name": "desk"})";
        AnalyticsManager::Init();
        AnalyticsManager::SendLog("game_restart_tapped");
        platform::Services::attribution().sendEvent("solved_007");
        platform::Services::vibration().vibrate(platform::VibrationKind::Success);
        ASSERT_TRUE(h.runUntil([&] { return h.logContains("ab_name=desk"); }));

        auto lines = readLines(dataDir / "analytics.jsonl");
        ASSERT_GE(lines.size(), 2u);
        auto event = nlohmann::json::parse(lines[0]);
        EXPECT_EQ(event["event"], "game_restart_tapped");
        EXPECT_EQ(event["params"]["value"], 1);
        EXPECT_EQ(event["time"], "2026-01-01T12:00:00Z");
        bool abName = false;
        // The user property has no fixed line, so the whole file is searched; value() with a
        // default lets event lines, which lack that key, pass without throwing.
        for (auto& line : lines) {
            auto j = nlohmann::json::parse(line);
            abName = abName || (j.value("user_property", "") == "ab_name" && j["value"] == "desk");
        }
        EXPECT_TRUE(abName);
        auto attribution = readLines(dataDir / "attribution.jsonl");
        ASSERT_EQ(attribution.size(), 1u);
        EXPECT_EQ(nlohmann::json::parse(attribution[0])["event"], "solved_007");
        EXPECT_TRUE(h.logContains("vibration: success"));
        // Every mark asks for one: only the first of each kind is logged.
        for (int i = 0; i < 50; ++i) platform::Services::vibration().vibrate(platform::VibrationKind::Feel);
        platform::Services::vibration().vibrate(platform::VibrationKind::Success);
        EXPECT_EQ(h->log().count("vibration: feel"), 1);
        EXPECT_EQ(h->log().count("vibration: success"), 1);

        // in the app a video plays for its length of game time, then closes itself
        auto& ads = platform::Services::ads();
        const std::string units[] = {"rewardedvideo"};
        ads.init("1a2b3c4d", units);
        ads.showRewardedVideo();
        // ads() hands out the general service, so the cast is needed to reach overlay(), and it
        // proves which implementation the desktop install chose.
        auto* network = dynamic_cast<platform::SimulatedAdNetwork*>(&ads);
        ASSERT_NE(network, nullptr);
        EXPECT_EQ(network->overlay().playing, platform::SimulatedAdNetwork::Playing::RewardedVideo);
        h.run(4.9);
        EXPECT_EQ(network->overlay().playing, platform::SimulatedAdNetwork::Playing::RewardedVideo);
        // This makes 4.9 + 0.2 = 5.1 seconds of game time in all, so the video's end falls between
        // the two checks.
        h.run(0.2);
        EXPECT_EQ(network->overlay().playing, platform::SimulatedAdNetwork::Playing::Nothing);
    }
    EXPECT_TRUE(platform::Services::settings().adAppKey.empty()) << "the hub went with its world";
    EXPECT_EQ(platform::Services::installedAds(), nullptr);
}

// A review service that answers only when the test says so.
struct SlowReview : platform::ReviewService {
    // Holds the routine's callback until the test calls it; another call to requestReviewFlow
    // would replace the one stored here.
    RequestDone pendingRequest;
    std::function<void()> pendingLaunch;
    int launches = 0;
    void requestReviewFlow(RequestDone done) override { pendingRequest = std::move(done); }
    void launchReviewFlow(const platform::ReviewInfo&, std::function<void()> done) override {
        ++launches;
        pendingLaunch = std::move(done);
    }
};

struct Host : platform::Component {};

TEST(ReviewRoutine, WaitsForTheRequestAndTheFlowAndStopsOnAnError) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "request fails" : "request succeeds");
        platform::HeadlessWorld h;
        auto owned = std::make_unique<SlowReview>();
        auto* review = owned.get();
        platform::Services::install(std::move(owned));
        auto& host = h->createObject("Clear").addComponent<Host>();
        auto handle = host.startRoutine(AnalyticsManager::ShowAndroidReview());
        h.frames(3);
        EXPECT_TRUE(handle.running()) << "waits for the request";
        if (fails) review->pendingRequest(std::nullopt, "no review");
        else review->pendingRequest(platform::ReviewInfo{"r1"}, "");
        h.frames(2);
        // On an error the routine ends without launching the flow, so there is no pendingLaunch to
        // call in that pass.
        EXPECT_EQ(review->launches, fails ? 0 : 1);
        EXPECT_EQ(handle.running(), !fails) << "then waits for the flow";
        if (!fails) {
            review->pendingLaunch();
            h.frames(2);
            EXPECT_FALSE(handle.running());
        }
        platform::Services::reset();
    }
}

} // namespace
