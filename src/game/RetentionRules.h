// Later starts: how long since the first start, and which retention event the start
// sends ("d1_retained" from 24 hours, "d3_retained" from 72, "d7_retained" from 168,
// again at every later start); the start count, which stops at 63; and when push
// messaging is set up (from 14 solves).
#pragma once

#include "platform/engine/Calendar.h"

#include <optional>
#include <string_view>

namespace RetentionRules {

constexpr int kMaxOpenCount = 63;
constexpr int kMessagingSolves = 14;

// The start count after one more start.
int nextOpenCount(int openCount);
// Fractional hours from the first start ("yyyy/MM/dd HH:mm:ss", UTC) to now; nullopt when
// it is not set or cannot be read (the start then stores a new first start).
std::optional<double> hoursSinceFirstStart(std::string_view firstTimeUtc, platform::DateTime utcNow);
// The one retention event for that many hours, if any.
std::optional<std::string_view> retentionEvent(double hours);
// Push messaging is set up at every start once this many solves are recorded.
bool setsUpMessaging(int solvedCount);

} // namespace RetentionRules
