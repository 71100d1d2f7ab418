/*
 * Turns each event or user property into an ordered JSON object and appends it to the file as one
 * line. Both paths first check the enabled flag, so while collection is off nothing is built and
 * the clock is not asked.
 */
#include "platform/services/JsonLinesAnalytics.h"

namespace platform {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path dataDir, std::function<DateTime()> utcNow)
    : file_(dataDir / "analytics.jsonl"), utcNow_(std::move(utcNow)) {}

std::string JsonLinesAnalytics::timeStamp(const DateTime& utc) { return utc.format("yyyy-MM-ddTHH:mm:ssZ"); }

void JsonLinesAnalytics::logEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (!enabled_) return;
    // Starts as an object, so an event without parameters writes {} instead of null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // The visit keeps each value's own type, so numbers are not quoted. A repeated name keeps its
    // last value.
    for (auto& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    nlohmann::ordered_json line;
    line["time"] = timeStamp(utcNow_());
    line["event"] = std::string(name);
    line["params"] = std::move(params);
    file_.append(line);
}

void JsonLinesAnalytics::setUserProperty(std::string_view name, std::string_view value) {
    if (!enabled_) return;
    nlohmann::ordered_json line;
    line["time"] = timeStamp(utcNow_());
    line["user_property"] = std::string(name);
    line["value"] = std::string(value);
    file_.append(line);
}

} // namespace platform
