/*
 * Writes reports through the JSON-lines analytics service into a temporary folder, under a clock
 * the test controls, then parses the file line by line. It checks timestamps, value types and
 * escaping, and that switching collection off stops further lines.
 */
#include "platform/services/JsonLinesAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::AnalyticsParameter;

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(JsonLinesAnalytics, EachReportIsOneStampedLine) {
    auto dir = std::filesystem::temp_directory_path() / "tavoro_services_jsonl";
    // Clears what an interrupted run may have left, which could spoil the line count.
    std::filesystem::remove_all(dir);
    platform::DateTime now{2026, 3, 4, 5, 6, 7};
    {
        // The clock lambda reads now by reference, so adding 61 seconds moves the next stamp from
        // 05:06:07 to 05:07:08.
        platform::JsonLinesAnalytics analytics(dir, [&] { return now; });
        AnalyticsParameter level[] = {{"level", std::string("0002")}};
        analytics.logEvent("level_start", level);
        now = now.addSeconds(61);
        analytics.setUserProperty("coin", "230");
        // The line break must be escaped to keep the report on one line, and \xff isn't valid
        // UTF-8; the check at the end compares just the first nine bytes, which come before it.
        AnalyticsParameter odd[] = {{"name", std::string("two\nlines \"quoted\" \xff")}, {"value", 1.5},
                                    {"count", std::int64_t(3)}};
        analytics.logEvent("ad_impression", odd);
        analytics.setCollectionEnabled(false);
        analytics.logEvent("not_collected", {});
    }
    auto lines = readLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["time"], "2026-03-04T05:06:07Z");
    EXPECT_EQ(first["event"], "level_start");
    EXPECT_EQ(first["params"]["level"], "0002");
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["time"], "2026-03-04T05:07:08Z");
    EXPECT_EQ(second["user_property"], "coin");
    EXPECT_EQ(second["value"], "230");
    auto third = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(third["params"]["value"], 1.5);
    EXPECT_EQ(third["params"]["count"], 3);
    EXPECT_EQ(third["params"]["name"].get<std::string>().substr(0, 9), "two\nlines");
    std::filesystem::remove_all(dir);
}

} // namespace
