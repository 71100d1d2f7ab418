/*
 * Follows remote configuration from the defaults through fetch and activation to the save record,
 * and tests the value conversions and the file parser on their own. AnalyticsManager fetches and
 * activates what the fixture's values file holds, and the result is read through GetRemoteValue,
 * the log and the record. The flag remoteconfig_intitialized links the steps: the first good
 * activation copies auto_x into enable_auto_fix, sets the flag and saves, and later ones leave
 * that option alone. The queue has to be settled or drained before the checks, because the work
 * crosses threads.
 */
#include "ServicesFixture.h"

#include "services/AnalyticsManager.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <iterator>
#include <thread>

using platform::RemoteConfigFailure;

namespace {

class RemoteConfigTest : public ServicesFixture {
  protected:
    // Init connects the save's property sink; the test's own one counts the saves.
    void initAnalytics() {
        AnalyticsManager::Init();
        // Set after Init because it replaces the sink that Init connected; in the other order
        // Init's sink would win and saves would stay at zero.
        TavoroSaveManager::SetUserPropertySink([this](const std::string&, const std::string&) {
            ++saves;
            saveThread = std::this_thread::get_id();
        });
    }
    int saves = 0;
    std::thread::id saveThread;
};

TEST_F(RemoteConfigTest, DefaultsAnswerBeforeAnyActivation) {
    // first start without a server: the fetch fails and the defaults stay
    initAnalytics();
    settle();
    EXPECT_EQ(AnalyticsManager::GetRemoteValue("interstitial_interval").doubleValue(), 60.0);
    EXPECT_EQ(AnalyticsManager::GetRemoteValue("delay_enabled").longValue(), 1);
    EXPECT_EQ(AnalyticsManager::GetRemoteValue("ab_name").stringValue(), "default");
    EXPECT_EQ(AnalyticsManager::GetRemoteValue("auto_x").longValue(), 1);
    EXPECT_EQ(AnalyticsManager::GetRemoteValue("background").longValue(), 1);
    EXPECT_EQ(AnalyticsManager::GetRemoteValue("bonus_enabled").longValue(), 0);
    EXPECT_TRUE(analytics->collectionEnabled());

    auto table = AnalyticsManager::DefaultTable();
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table.front().key, "interstitial_interval");
    EXPECT_EQ(table.back().key, "bonus_enabled");
}

TEST_F(RemoteConfigTest, FailedFetchLogsAndLeavesTheFlagForTheNextGoodOne) {
    struct Case {
        const char* name;
        RemoteConfigFailure failure;
        bool writeFile;
    };
    const Case cases[] = {
        {"missing file", RemoteConfigFailure::None, false},
        {"told to fail", RemoteConfigFailure::Fail, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes any file from before this pass; the second row then writes a good file, so its
        // failure comes from setFailure alone.
        std::filesystem::remove(valuesFile());
        if (c.writeFile) writeServerValues(R"({"auto_x": 0, "ab_name": "b"})");
        remote->setFailure(c.failure);
        log().clear();
        initAnalytics();
        settle();
        EXPECT_EQ(log().count("RC fetch start"), 1);
        EXPECT_EQ(log().count("Erorr On Remote COnfig Fetch"), 1);
        EXPECT_FALSE(record().remoteconfig_intitialized);
        EXPECT_TRUE(record().option.enable_auto_fix);
        // The counter isn't reset between the rows, so zero here covers the failed passes so far.
        EXPECT_EQ(saves, 0);
        EXPECT_EQ(AnalyticsManager::GetRemoteValue("ab_name").stringValue(), "default");
    }
    // the next good activation still applies "auto_x"
    writeServerValues(R"({"auto_x": 0})");
    remote->setFailure(RemoteConfigFailure::None);
    // Fetches again without Init; the flag stayed false through the failures, so auto_x = 0 still
    // turns enable_auto_fix off.
    AnalyticsManager::UpdateRemoteConfig();
    settle();
    EXPECT_TRUE(record().remoteconfig_intitialized);
    EXPECT_FALSE(record().option.enable_auto_fix);
}

TEST_F(RemoteConfigTest, AutoCrossIsDecidedOnlyByTheFirstGoodActivation) {
    writeServerValues(R"({"auto_x": 0, "ab_name": "group_b", "interstitial_interval": 45})");
    initAnalytics();
    settle();
    EXPECT_FALSE(record().option.enable_auto_fix);
    EXPECT_TRUE(record().remoteconfig_intitialized);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(analytics->userProperty("ab_name"), "group_b");
    EXPECT_TRUE(log().contains("ab_name=group_b"));
    EXPECT_EQ(AnalyticsManager::GetRemoteValue("interstitial_interval").doubleValue(), 45.0);

    // The server now sends auto_x = 1, the opposite of the stored choice, and drops
    // interstitial_interval, so both an unwanted overwrite and a stale 45 would show.
    writeServerValues(R"({"auto_x": 1, "ab_name": "group_c"})");
    AnalyticsManager::UpdateRemoteConfig();
    settle();
    EXPECT_FALSE(record().option.enable_auto_fix) << "a later activation must not overwrite the option";
    EXPECT_EQ(saves, 1);
    // ab_name isn't tied to the flag: it is reported again on the later activation.
    EXPECT_EQ(analytics->userProperty("ab_name"), "group_c");
    // a key the server no longer sends falls back to its default
    EXPECT_EQ(AnalyticsManager::GetRemoteValue("interstitial_interval").doubleValue(), 60.0);
}

TEST_F(RemoteConfigTest, InitTwiceStartsTwoFetches) {
    writeServerValues(R"({"auto_x": 0})");
    initAnalytics();
    initAnalytics();
    settle();
    EXPECT_EQ(log().count("RC fetch start"), 2);
    // Both activations finish, with ab_name at its default because the file holds just auto_x, but
    // the first has set the flag by the time the second applies, so one save results.
    EXPECT_EQ(log().count("ab_name=default"), 2);
    EXPECT_EQ(saves, 1);
}

// A pass-through that notes the thread each fetch completes on.
class ThreadNotingRemoteConfig : public platform::RemoteConfigService {
  public:
    // Keeps a reference without owning it, so inner has to outlive this object.
    explicit ThreadNotingRemoteConfig(platform::RemoteConfigService& inner) : inner_(inner) {}
    void setDefaults(std::vector<platform::RemoteDefault> d, std::function<void()> done) override {
        inner_.setDefaults(std::move(d), std::move(done));
    }
    void fetch(double cache, std::function<void(platform::FetchStatus)> done) override {
        // done is captured by value because the answer may come after fetch has returned and its
        // parameter is gone.
        inner_.fetch(cache, [this, done](platform::FetchStatus s) {
            fetchThread = std::this_thread::get_id();
            done(s);
        });
    }
    void activate(std::function<void(bool)> done) override {
        inner_.activate([this, done](bool changed) {
            activateThread = std::this_thread::get_id();
            done(changed);
        });
    }
    platform::RemoteConfigValue getValue(std::string_view key) const override { return inner_.getValue(key); }
    void setSettings(platform::RemoteConfigSettings s) override { inner_.setSettings(s); }
    std::thread::id fetchThread, activateThread;

  private:
    platform::RemoteConfigService& inner_;
};

TEST_F(RemoteConfigTest, TheSaveWriteRunsOnTheMainThread) {
    writeServerValues(R"({"auto_x": 0})");
    // Declared ahead of the wrapper that refers to it, and driven by hand with waitIdle so that
    // the hops between threads can be checked one at a time.
    platform::LocalRemoteConfig worker(valuesFile());
    auto noting = std::make_unique<ThreadNotingRemoteConfig>(worker);
    auto* spy = noting.get();
    platform::Services::install(std::move(noting));

    ASSERT_TRUE(TavoroSaveManager::Init());   // a new record in the world's data folder
    initAnalytics();
    // Setting the defaults finishes on the worker and leaves one task in the queue; draining it
    // starts the fetch, and the second waitIdle covers fetch and activation.
    worker.waitIdle();
    ASSERT_EQ(queue().drain(), 1);   // the fetch is started from the main thread
    worker.waitIdle();
    // fetch and activation have completed on the worker, and the record is untouched
    EXPECT_EQ(spy->fetchThread, worker.workerThreadId());
    EXPECT_EQ(spy->activateThread, worker.workerThreadId());
    EXPECT_NE(spy->fetchThread, std::this_thread::get_id());
    EXPECT_FALSE(record().remoteconfig_intitialized);
    EXPECT_TRUE(record().option.enable_auto_fix);
    EXPECT_EQ(saves, 0);
    // The one task left is the step that changes the record and saves; had it run on the worker,
    // the checks above would have seen its effects.
    ASSERT_EQ(queue().pending(), 1u);

    queue().drain();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(saveThread, std::this_thread::get_id());
    EXPECT_TRUE(queue().isMainThread());
    EXPECT_FALSE(record().option.enable_auto_fix);
    // Read back from disk to show that the save was written, not just that the record in memory
    // changed.
    std::ifstream file(h.dataDir() / "savedata.json");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto saved = nlohmann::json::parse(text);
    EXPECT_EQ(saved["remoteconfig_intitialized"], true);
    EXPECT_EQ(saved["option"]["enable_auto_fix"], false);
    platform::Services::install(std::unique_ptr<platform::RemoteConfigService>());   // before `worker` goes
}

TEST_F(RemoteConfigTest, AHungFetchNeverAnswers) {
    writeServerValues(R"({"auto_x": 0, "ab_name": "x"})");
    remote->setFailure(RemoteConfigFailure::Hang);
    initAnalytics();
    settle();
    EXPECT_EQ(remote->hungFetches(), 1);
    // Neither the failure message nor the ab_name line appears, since both are written once a
    // fetch has been answered.
    EXPECT_FALSE(log().contains("Erorr On Remote COnfig Fetch"));
    EXPECT_FALSE(log().contains("ab_name="));
    EXPECT_FALSE(record().remoteconfig_intitialized);
    EXPECT_EQ(AnalyticsManager::GetRemoteValue("ab_name").stringValue(), "default");
}

TEST(RemoteConfigValue, ReadsAsIntegerRealOrText) {
    struct Case {
        const char* text;
        std::int64_t asLong;
        double asDouble;
    };
    // Whole-number reads cut toward zero (2.75 gives 2, -2.75 gives -2) and stop at the 64-bit
    // limit for 1e30; text that is no number, as well as nan, reads as 0, while true and false
    // read as 1 and 0.
    const Case cases[] = {
        {"60", 60, 60.0},         {"-3", -3, -3.0},   {"2.75", 2, 2.75}, {"-2.75", -2, -2.75},
        {"true", 1, 1.0},         {"false", 0, 0.0},  {"abc", 0, 0.0},   {"", 0, 0.0},
        {" 7 ", 7, 7.0},          {"1e3", 1000, 1000}, {"9999999999", 9999999999, 9999999999.0},
        {"1e30", INT64_MAX, 1e30}, {"nan", 0, 0.0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        platform::RemoteConfigValue v(c.text, platform::RemoteValueSource::Remote);
        EXPECT_EQ(v.longValue(), c.asLong);
        EXPECT_DOUBLE_EQ(v.doubleValue(), c.asDouble);
        // The text comes back unchanged, so " 7 " keeps its spaces although it reads as the number
        // 7.
        EXPECT_EQ(v.stringValue(), c.text);
    }
}

TEST(RemoteConfigFile, MalformedOrMissingFilesAreFailedFetches) {
    auto dir = std::filesystem::temp_directory_path() / "tavoro_services_values_file";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        const char* text;   // nullptr: no file
        bool ok;
    };
    // A single nested value rejects the whole file, so no partial set of values comes out.
    const Case cases[] = {
        {"missing", nullptr, false},
        {"not json", "{auto_x: 0", false},
        {"an array", "[1, 2]", false},
        {"nested object", R"({"auto_x": {"v": 1}})", false},
        {"plain values", R"({"auto_x": 0, "ab_name": "b", "rate": 1.5, "on": true})", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = dir / "values.json";
        std::filesystem::remove(file);
        if (c.text) std::ofstream(file) << c.text;
        std::string error;
        auto values = platform::LocalRemoteConfig::readValues(file, &error);
        EXPECT_EQ(values.has_value(), c.ok);
        if (values) {
            // Values are held as text whatever their JSON type: the number 0 becomes "0" and the
            // boolean true becomes "true".
            EXPECT_EQ(values->at("auto_x"), "0");
            EXPECT_EQ(values->at("ab_name"), "b");
            EXPECT_EQ(values->at("rate"), "1.5");
            EXPECT_EQ(values->at("on"), "true");
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
