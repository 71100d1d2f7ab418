/*
 * Appends analytics calls to in-memory lists under one mutex, so some threads may log while
 * another reads back. Names and property values become owned strings, since the caller's views
 * need only last for the call, and readers get copies that later calls do not change. The
 * collection flag is only stored: events logged while it is off are kept too.
 */
#include "platform/services/RecordingAnalytics.h"

#include <algorithm>

namespace platform {

void RecordingAnalytics::setCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
}

void RecordingAnalytics::logEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), {parameters.begin(), parameters.end()}});
}

void RecordingAnalytics::setUserProperty(std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex_);
    properties_.push_back({std::string(name), std::string(value)});
}

std::vector<RecordingAnalytics::Event> RecordingAnalytics::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> RecordingAnalytics::eventNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : events_) out.push_back(e.name);
    return out;
}

int RecordingAnalytics::count(std::string_view eventName) const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(events_.begin(), events_.end(), [&](const Event& e) { return e.name == eventName; }));
}

std::vector<RecordingAnalytics::UserProperty> RecordingAnalytics::userProperties() const {
    std::lock_guard lock(mutex_);
    return properties_;
}

std::optional<std::string> RecordingAnalytics::userProperty(std::string_view name) const {
    std::lock_guard lock(mutex_);
    // Searched from the newest entry back, because setting a property again appends: after "1" and
    // then "2" this gives "2", while userProperties() lists both.
    for (auto it = properties_.rbegin(); it != properties_.rend(); ++it)
        if (it->name == name) return it->value;
    return std::nullopt;
}

bool RecordingAnalytics::collectionEnabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

// Empties both lists but leaves the collection flag as it was.
void RecordingAnalytics::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
    properties_.clear();
}

} // namespace platform
