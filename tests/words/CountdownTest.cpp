/*
 * Checks how a stored time becomes a days-left number and how that number enters the markup. Both
 * steps get their input as arguments, so no world or real clock is needed.
 */
#include "ui/SetTextFromDictionary.h"

#include <gtest/gtest.h>

namespace {

TEST(TopDaysCountdown, ReadsDaysLeftAndHidesFromTheSeventhDay) {
    const platform::DateTime now{2026, 5, 10, 12, 0, 0};
    struct Case {
        const char* name;
        std::string stored;
        std::optional<int> shown;
    };
    // Whole elapsed days are taken from 7: three days and two hours give 7 - 3 = 4, six days and
    // 23 hours give 1. At exactly seven days the result is empty, not 0, and a time ahead of the
    // clock gives 7.
    const Case cases[] = {
        {"solved just now", "2026/05/10 12:00:00", 7},
        {"six hours ago", "2026/05/10 06:00:00", 7},
        {"three days and two hours ago", "2026/05/07 10:00:00", 4},
        {"six days and 23 hours ago", "2026/05/03 13:00:00", 1},
        {"exactly seven days ago", "2026/05/03 12:00:00", std::nullopt},
        {"a month ago", "2026/04/10 12:00:00", std::nullopt},
        {"never set", "", std::nullopt},
        {"unparsable", "yesterday", std::nullopt},
        {"an impossible date", "2026/02/30 12:00:00", std::nullopt},
        {"ahead of the clock", "2026/05/13 12:00:00", 7},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SetTextFromDictionary::CountdownNumber(c.stored, now), c.shown);
    }
}

TEST(TopDaysCountdown, TheNumberGoesIntoTheMarkup) {
    EXPECT_EQ(SetTextFromDictionary::FormatCountdown("<size=60><color='#F86809'>{0}</color></size> days", 4),
              "<size=60><color='#F86809'>4</color></size> days");
    EXPECT_EQ(SetTextFromDictionary::FormatCountdown("no number", 4), "no number");
}

} // namespace
