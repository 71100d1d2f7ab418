// The lesson's plain rules: the glide of the switch and the rows, and the step table's
// pass-through steps and bar lists.
#include "tutorial/TutorialSteps.h"

#include <gtest/gtest.h>

namespace {

TEST(TutorialSteps, GlideMovesTenUnitsAndNeverPastTheTarget) {
    struct Case {
        const char* name;
        float from, to, expected;
    };
    // Beyond 10 units the value moves by exactly 10, as from 140 to 130. Nearer than that it takes
    // the target itself: 104 lands on 100, not on 94.
    const Case cases[] = {
        {"down by a full step", 140, 100, 130}, {"up by a full step", 100, 140, 110},
        {"lands on a near target", 104, 100, 100}, {"exactly one step away", 110, 100, 100},
        {"already there", 100, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(TutorialSteps::glide(c.from, c.to), c.expected);
    }
}

TEST(TutorialSteps, OddStepsPassThroughAndEveryBarIsPlacedOnce) {
    for (int s : {3, 5, 7, 9})
        EXPECT_EQ(TutorialSteps::plan(s).passTo, s + 1) << s;
    // Numbers outside the playable steps must be accepted too: -1 is the step outside the lesson
    // and 14 the one after the solve.
    for (int s : {0, 14, 20, -1})
        EXPECT_EQ(TutorialSteps::plan(s).passTo, 0) << s;
    std::vector<int> seen(TutorialSteps::kBarCount, 0);
    for (int s = 1; s <= 13; ++s)
        for (const auto& b : TutorialSteps::plan(s).bars) {
            // The index is checked before it is used on the counters, and the assert leaves the
            // test rather than write past their end.
            ASSERT_LT(b.index, TutorialSteps::kBarCount);
            EXPECT_LE(b.x + b.count, 5) << "bar " << b.index << " stays on the board";
            ++seen[size_t(b.index)];
        }
    for (int i = 0; i < TutorialSteps::kBarCount; ++i)
        EXPECT_EQ(seen[size_t(i)], 1) << i;
}

} // namespace
