/*
 * Checks what is decided at app start: which retention event fits the time since the first start,
 * how the start counter is capped, and from how many solves messaging is set up. The first start
 * is stored as text and must be parsed before the hours can be compared.
 */
#include "game/RetentionRules.h"

#include <gtest/gtest.h>

using namespace RetentionRules;
using platform::DateTime;

// Each threshold belongs to the later event: 24, 72 and 168 hours. Hours keep their fraction, so
// 23 h 59 min is about 23.98 and sends nothing, and a clock set back gives -1 hour, also nothing.
TEST(Retention, WhichEventALaterStartSends) {
    const DateTime first{2026, 3, 1, 10, 0, 0};
    struct Case {
        const char* name;
        std::int64_t minutesLater;
        std::optional<std::string_view> event;
    };
    const Case cases[] = {
        {"23 h 59 min", 23 * 60 + 59, std::nullopt},
        {"24 h", 24 * 60, "d1_retained"},
        {"71 h", 71 * 60, "d1_retained"},
        {"72 h", 72 * 60, "d3_retained"},
        {"167 h", 167 * 60, "d3_retained"},
        {"168 h", 168 * 60, "d7_retained"},
        {"a year", 365 * 24 * 60, "d7_retained"},
        {"the clock set back", -60, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto hours =
            hoursSinceFirstStart(first.format("yyyy/MM/dd HH:mm:ss"), first.addSeconds(c.minutesLater * 60));
        ASSERT_TRUE(hours);
        EXPECT_DOUBLE_EQ(*hours, c.minutesLater / 60.0);
        EXPECT_EQ(retentionEvent(*hours), c.event);
    }
}

// Dashes in place of slashes or a missing time of day make the text unreadable, giving no hours
// instead of a wrong number.
TEST(Retention, AFirstStartTimeThatIsNotSetOrUnreadable) {
    const DateTime now{2026, 3, 9, 10, 0, 0};
    for (const char* stored : {"", "yesterday", "2026-03-01 10:00:00", "2026/03/01"}) {
        SCOPED_TRACE(stored);
        EXPECT_FALSE(hoursSinceFirstStart(stored, now));
    }
}

// Counts already above 63 are pulled down to it, and the largest int must not overflow when one is
// added.
TEST(Retention, StartCountStopsAt63AndMessagingFrom14Solves) {
    struct Case {
        int before, after;
    };
    for (auto c : {Case{0, 1}, Case{62, 63}, Case{63, 63}, Case{200, 63}, Case{2147483647, 63}}) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(nextOpenCount(c.before), c.after);
    }
    EXPECT_FALSE(setsUpMessaging(13));
    EXPECT_TRUE(setsUpMessaging(14));
}
