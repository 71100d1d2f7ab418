/*
 * Checks how text becomes typed service settings. A table of name and value pairs goes through
 * applyServiceSetting, which answers with an optional error, and a lookup callback stands in for
 * the process environment in applyServiceEnvironment. Both write into the ServiceSettings they are
 * given, and the table shares one such object, so the checks after its loop see what the whole run
 * left behind.
 */
#include "platform/services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::AdAvailability;
using platform::RemoteConfigFailure;
using platform::ServiceSettings;

TEST(ServiceSettings, SettingsFileValuesApply) {
    ServiceSettings s;
    struct Case {
        const char* name;
        const char* value;
        bool ok;
    };
    const Case cases[] = {
        {"ad_app_key", "1a2b3c4d", true},     {"ad_app_key", "1A2B3C4D", false}, {"ad_app_key", "1a2b3c", false},
        {"dev_run", "true", true},            {"dev_run", "maybe", false},       {"lang", "ja", true},
        {"lang", "fr", false},                {"remote_config_failure", "hang", true},
        {"remote_config_failure", "x", false}, {"ad_availability", "every:3", true},
        {"ad_availability", "every:0", false}, {"ad_video_seconds", "2.5", true},
        {"ad_video_seconds", "-1", false},    {"ad_video_seconds", "nan", false}, {"ad_video_seconds", "inf", false},
        {"ad_revenue", "nan", false},    {"ad_revenue", "-1", true},        {"no_such_setting", "1", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        auto error = platform::applyServiceSetting(s, c.name, c.value);
        EXPECT_EQ(!error.has_value(), c.ok);
        if (error && std::string(c.name) == "ad_app_key") {
            EXPECT_EQ(error->find(c.value), std::string::npos) << "an error never repeats the key";
        }
    }
    // A refused value leaves the last accepted one in place: "lang=fr" comes after "lang=ja", yet
    // the language is still "ja" here.
    EXPECT_EQ(s.adAppKey, "1a2b3c4d");
    EXPECT_TRUE(s.devRun);
    EXPECT_EQ(s.language, "ja");
    EXPECT_EQ(s.remoteConfigFailure, RemoteConfigFailure::Hang);
    EXPECT_EQ(s.ads.availability, AdAvailability::EveryNth);
    EXPECT_EQ(s.ads.everyNth, 3);
    EXPECT_DOUBLE_EQ(s.ads.videoSeconds, 2.5);
    // Negative revenue is legal, unlike a negative video length: -1 is accepted here, while
    // ad_video_seconds refuses it.
    EXPECT_LT(s.ads.revenue, 0);
}

TEST(ServiceSettings, KeysComeFromTheEnvironmentAndTheValuesFileFromTheDataFolder) {
    std::map<std::string, std::string> env{{"TAVORO_AD_APP_KEY", "0badcafe"}};
    ServiceSettings s;
    // The lookup answers null for a variable that is not set, which leaves attributionApiKey
    // empty. The text it returns belongs to env, so env must stay unchanged during the call.
    platform::applyServiceEnvironment(s, [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(s.adAppKey, "0badcafe");
    EXPECT_TRUE(s.attributionApiKey.empty());

    // With neither a folder nor a file set, the path is empty. The folder alone yields its
    // remote_config.json, and an explicit remoteConfigFile wins over the folder.
    EXPECT_TRUE(s.remoteConfigPath().empty());
    s.dataDir = "/data/tavoro";
    EXPECT_EQ(s.remoteConfigPath(), std::filesystem::path("/data/tavoro/remote_config.json"));
    s.remoteConfigFile = "/tmp/rc.json";
    EXPECT_EQ(s.remoteConfigPath(), std::filesystem::path("/tmp/rc.json"));
}

} // namespace
