/*
 * Derives the start count, the hours since the first start and the event to send from the stored
 * values passed in.
 */
#include "game/RetentionRules.h"

#include <algorithm>

namespace RetentionRules {

int nextOpenCount(int openCount) {
    // Compared before adding, so a count at or above 63 becomes 63 and cannot overflow.
    return openCount >= kMaxOpenCount ? kMaxOpenCount : openCount + 1;
}

std::optional<double> hoursSinceFirstStart(std::string_view firstTimeUtc, platform::DateTime utcNow) {
    if (firstTimeUtc.empty()) return std::nullopt;
    const auto first = platform::DateTime::parse(firstTimeUtc, "yyyy/MM/dd HH:mm:ss");
    if (!first) return std::nullopt;
    return double(utcNow.toUnix() - first->toUnix()) / 3600.0;
}

std::optional<std::string_view> retentionEvent(double hours) {
    // The longest span is tested first: 80 hours also passes the 24 test, but must give
    // d3_retained.
    if (hours >= 168) return "d7_retained";
    if (hours >= 72) return "d3_retained";
    if (hours >= 24) return "d1_retained";
    return std::nullopt;
}

bool setsUpMessaging(int solvedCount) {
    return solvedCount >= kMessagingSolves;
}

} // namespace RetentionRules
