// An analytics back end for tests: keeps every event and user property in memory,
// in the order they arrived.
#pragma once

#include "platform/services/Analytics.h"

#include <mutex>
#include <optional>

namespace platform {

class RecordingAnalytics : public AnalyticsService {
  public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    struct UserProperty {
        std::string name, value;
    };

    void setCollectionEnabled(bool enabled) override;
    void logEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void setUserProperty(std::string_view name, std::string_view value) override;

    // --- Reading back ---
    std::vector<Event> events() const;
    std::vector<std::string> eventNames() const;
    int count(std::string_view eventName) const;
    std::vector<UserProperty> userProperties() const;
    std::optional<std::string> userProperty(std::string_view name) const;   // the last value set
    bool collectionEnabled() const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    std::vector<UserProperty> properties_;
    bool enabled_ = false;
};

} // namespace platform
