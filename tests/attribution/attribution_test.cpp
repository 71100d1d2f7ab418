// Install attribution and the tracking-consent answer, through recording back ends.
#include "services/AdScene.h"

#include "platform/engine/Harness.h"
#include "platform/render/ApplicationPause.h"
#include "platform/services/Services.h"
#include "save/TavoroSaveManager.h"
#include "services/AttributionBehaviour.h"
#include "services/AttributionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kTestKey = "K3Y0TEST0000000000000000000000ZZ"; // 32 characters, as the real one

// Writes down every call in order, with the key each connect was given.
class CallLog : public platform::AttributionService {
  public:
    // Each entry is the call's name plus its argument, so a test that compares the whole list
    // checks order, number and arguments at once.
    void optIn() override { calls.push_back("optIn"); }
    void connect(std::string_view key) override { calls.push_back("connect " + std::string(key)); }
    void sendEvent(std::string_view name) override { calls.push_back("event " + std::string(name)); }
    // Matches whole entries, not parts: "connect OTHERKEY" does not count towards a connect made
    // with another key.
    int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
    std::vector<std::string> calls;
};

// A tracking plug-in with a known identifier and an answer that can carry an error;
// with `holdAnswer` the identifier's answer waits until answerNow().
class FakeTracking : public platform::TrackingAuthorizationService {
  public:
    // Normally the answer comes inside the request itself, before the caller's next statement
    // runs. With `holdAnswer` the callback is kept in `pending`, where a later request replaces
    // it. The request is counted either way.
    void requestAdvertisingIdentifier(IdentifierDone done) override {
        ++identifierRequests;
        if (holdAnswer)
            pending = std::move(done);
        else
            done("AD-ID-42", enabled, error);
    }
    // Passes `enabled` and `error` as they stand at the time of the answer, not of the request.
    // Clearing `pending` afterwards means that one request is answered once; a second call without
    // a new request does nothing.
    void answerNow() {
        if (pending) pending("AD-ID-42", enabled, error);
        pending = nullptr;
    }
    bool holdAnswer = false;
    IdentifierDone pending;
    void requestAuthorization(std::function<void(int)> done) override { done(answer); }
    void updateConversionValue(int value) override { conversionValues.push_back(value); }
    std::string advertisingIdentifier() const override { return "AD-ID-42"; }
    bool enabled = true;
    std::string error;
    int answer = 3;
    int identifierRequests = 0;
    std::vector<int> conversionValues;
};

class Attribution : public ::testing::Test {
  protected:
    // The reset comes first, since it would otherwise drop what is installed here. The manager is
    // told to reload after the setting is written because it works from its own copy of the key.
    // The raw pointers are taken before the move: Services owns both back ends from then on, and
    // the pointers are good until the reset in TearDown.
    void SetUp() override {
        platform::Services::reset();
        platform::Services::settings().attributionApiKey = kTestKey;
        AttributionManager::ReloadApiKey();
        auto a = std::make_unique<CallLog>();
        service = a.get();
        platform::Services::install(std::move(a));
        auto t = std::make_unique<FakeTracking>();
        tracking = t.get();
        platform::Services::install(std::move(t));
    }
    void TearDown() override {
        // Runs after every test of this fixture, so each one also checks that the key it connected
        // with went to the service and not into a log line.
        for (auto& line : h.logLines())
            EXPECT_EQ(line.find(kTestKey), std::string::npos) << "key logged: " << line;
        platform::Services::reset();
    }
    std::string connectCall() const { return std::string("connect ") + kTestKey; }

    platform::HeadlessWorld h;
    CallLog* service = nullptr;
    FakeTracking* tracking = nullptr;
};

// The number of solves decides whether an event goes out, and the stage number alone decides its
// name. The fifth solve made on stage 7 gives "solved_007"; the sixth gives nothing, whatever the
// stage. Three digits are a minimum width, so 7 is padded to 007 while 1234 is not cut.
TEST_F(Attribution, SolveMilestonesNameTheLevelWithThreeDigits) {
    struct Case {
        const char* name;
        int solvedCount, stage;
        std::optional<std::string> event;
    };
    const Case cases[] = {
        {"first solve", 1, 1, "solved_001"},
        {"fifth solve of level 7", 5, 7, "solved_007"},
        {"sixth solve sends nothing", 6, 8, std::nullopt},
        {"tenth, two-digit level", 10, 12, "solved_012"},
        {"100th", 100, 150, "solved_150"},
        {"four-digit level keeps its digits", 200, 1234, "solved_1234"},
        {"500th is the last milestone", 500, 3, "solved_003"},
        {"between the hundreds", 150, 3, std::nullopt},
        {"past 500", 600, 3, std::nullopt},
        {"no solve yet", 0, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One recording service lives through all the cases, so entries of the previous case have
        // to go first.
        service->calls.clear();
        EXPECT_EQ(AttributionManager::SolvedMilestoneEvent(c.solvedCount, c.stage), c.event);
        // The return value tells the caller whether an event was sent, so it has to agree with the
        // presence of a name.
        EXPECT_EQ(AttributionManager::SendSolvedMilestone(c.solvedCount, c.stage), c.event.has_value());
        if (c.event) {
            EXPECT_EQ(service->calls, std::vector<std::string>{"event " + *c.event});
        } else {
            EXPECT_TRUE(service->calls.empty());
        }
    }
}

// Init connects once and each Connect connects again, with nothing held back as a repeat: one Init
// and two Connects make three entries. Because the full list is compared, an optIn from this path
// would fail the test too.
TEST_F(Attribution, ManagerConnectsWithTheSettingsKeyAndNoOptIn) {
    AttributionManager::Init();
    AttributionManager::Connect(); // the controller's resume
    AttributionManager::Connect();
    EXPECT_EQ(service->calls, (std::vector<std::string>{connectCall(), connectCall(), connectCall()}));
    EXPECT_EQ(AttributionManager::apiKey, kTestKey);
}

TEST_F(Attribution, BehaviourOptsInConnectsAndLogsTheIdentifierBeforeItsFirstFrame) {
    struct Case {
        const char* name;
        bool enabled;
        std::string error;
        std::string line;
    };
    const Case cases[] = {
        {"tracking allowed", true, "", "advertisingId AD-ID-42 True "},
        {"tracking off, with an error", false, "no identifier", "advertisingId AD-ID-42 False no identifier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->calls.clear();
        tracking->enabled = c.enabled;
        tracking->error = c.error;
        auto& obj = h->createObject("Attribution");
        obj.addComponent<AttributionBehaviour>();
        // Adding the component makes no call by itself; the work waits for the first frame, which
        // leaves time to change the component's fields.
        EXPECT_TRUE(service->calls.empty()) << "nothing before the first frame";
        h.frame();
        // The order matters here: the opt-in has to be recorded ahead of the connect.
        EXPECT_EQ(service->calls, (std::vector<std::string>{"optIn", connectCall()}));
        // The line is the identifier, the flag and then the error text, so with no error it ends
        // in the space after "True".
        EXPECT_TRUE(h.logContains(c.line));
        // The component is destroyed and a frame is run before the next case, so that only the new
        // case's component is there to make calls.
        h->destroy(obj);
        h.frame();
    }
}

TEST_F(Attribution, ALateIdentifierAnswerIsLoggedWhileTheBehaviourLivesAndDroppedAfter) {
    tracking->holdAnswer = true;
    auto& obj = h->createObject("Attribution");
    obj.addComponent<AttributionBehaviour>();
    h.frame();
    EXPECT_EQ(service->count(connectCall()), 1) << "connects without waiting for the identifier";
    tracking->answerNow();
    // The first answer arrives while its component is alive, which puts the one line in the log
    // that the last check counts again.
    EXPECT_EQ(h->log().count("advertisingId AD-ID-42"), 1);

    h->destroy(obj);
    // The first request was used up by answerNow(), so a second component is needed to leave a new
    // callback waiting. It is then destroyed, and a frame run, before that answer is given.
    auto& again = h->createObject("Attribution2");
    again.addComponent<AttributionBehaviour>();
    h.frame();
    h->destroy(again);
    h.frame();
    tracking->answerNow();
    EXPECT_EQ(h->log().count("advertisingId AD-ID-42"), 1) << "nobody left to hear it";
}

TEST_F(Attribution, EachResumeConnectsBothPathsOnceAndPausingDoesNothing) {
    h->createObject("Attribution").addComponent<AttributionBehaviour>();
    h.frame();
    // Drops the opt-in and connect of the first frame, so that the counts below come from the
    // resumes alone.
    service->calls.clear();
    for (int i = 0; i < 2; ++i) {
        platform::sendApplicationPause(h.world(), true);
        platform::sendApplicationPause(h.world(), false);
        AttributionManager::Connect(); // what the controller does on resume
    }
    // Each round gives one opt-in and one connect from the behaviour's resume, and one connect
    // from the manager: 2 opt-ins and 2 x 2 = 4 connects over two rounds. A call made on pausing
    // would push these numbers up.
    EXPECT_EQ(service->count("optIn"), 2);
    EXPECT_EQ(service->count(connectCall()), 4) << "two resumes, two paths";
}

TEST_F(Attribution, ADataKeyOverridesTheSetting) {
    auto& b = h->createObject("Attribution").addComponent<AttributionBehaviour>();
    // The setting is already in the field once the component is added, and the connect in the
    // first frame reads the field. A value written between the two therefore wins.
    EXPECT_EQ(b.apiKey, kTestKey);
    b.apiKey = "OTHERKEY";
    h.frame();
    EXPECT_EQ(service->count("connect OTHERKEY"), 1);
}

TEST_F(Attribution, AMissingKeyIsReportedOnceWithoutStoppingTheCalls) {
    platform::Services::settings().attributionApiKey.clear();
    // Clearing the setting is not enough, because the manager keeps the key it loaded before.
    AttributionManager::ReloadApiKey();
    AttributionManager::Init();
    AttributionManager::SendEvent("solved_001");
    // Init and SendEvent both run without a key, yet the log holds one report, and both calls
    // still reach the service.
    EXPECT_EQ(h->log().count("attribution API key is not set"), 1);
    EXPECT_EQ(service->calls, (std::vector<std::string>{"connect ", "event solved_001"}));
}

TEST_F(Attribution, TheConsentAnswerIsLoggedAndReinitialisesWhateverItSays) {
    struct Case {
        int status;
        const char* line; // nullptr: no status line
    };
    const Case cases[] = {
        {0, "AuthorizationStatus: NOT_DETERMINED"},
        {1, "AuthorizationStatus: RESTRICTED"},
        {2, "AuthorizationStatus: DENIED"},
        {3, "AuthorizationStatus: AUTHORIZED"},
        {4, nullptr},
        {-1, nullptr},
    };
    // The stored open count is what each consent answer passes on as the conversion value, so
    // every case below expects 17.
    TavoroSaveManager::SaveData().open_count = 17;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        h->log().clear();
        service->calls.clear();
        tracking->conversionValues.clear();
        AttributionManager::OnAuthorizationRequestDone(c.status);
        if (c.line) {
            EXPECT_EQ(h->log().count(c.line), 1);
        }
        // Counting the bare prefix shows that a known status writes no second status line, and
        // that 4 and -1, which have no name, write none at all. The calls checked after this are
        // the same for all six values.
        EXPECT_EQ(h->log().count("AuthorizationStatus: "), c.line ? 1 : 0);
        EXPECT_EQ(service->calls, std::vector<std::string>{connectCall()}) << "attribution initialised again";
        EXPECT_EQ(tracking->conversionValues, std::vector<int>{17});
        EXPECT_EQ(h->log().count("IDFA: AD-ID-42"), 1);
    }
}

TEST(AttributionConsent, AnAnswerAfterStartUpInitialisesTheAdsAgainWithoutDoubleHandlers) {
    AdScene s;
    s.ad->Init();
    AttributionManager::OnAuthorizationRequestDone(int(platform::TrackingAuthorizationStatus::AUTHORIZED));
    EXPECT_TRUE(s.ad->initialized);
    // The ads were already initialised before the answer came. A second pass that added its
    // handlers again would leave 2 listeners here, and each ad event would then be handled twice.
    EXPECT_EQ(s.network->listenerCount(), 1);
    EXPECT_EQ(s.h->log().count("IDFA: "), 1);
}

} // namespace
