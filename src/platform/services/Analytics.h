// The analytics service: named events with parameters, user properties and the
// predefined screen-view event. Back ends: JsonLinesAnalytics (the desktop's
// analytics.jsonl) and RecordingAnalytics (tests). Calls may come from any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
    bool operator==(const AnalyticsParameter&) const = default;
};

// The service's own event for screen views and the key of its screen-name parameter.
inline constexpr std::string_view kScreenViewEvent = "screen_view";

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual void setCollectionEnabled(bool enabled) = 0;   // nothing is recorded while off
    virtual void logEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void setUserProperty(std::string_view name, std::string_view value) = 0;
    virtual bool isReady() const { return true; }          // the start-up waits for this flag
};

} // namespace platform
