/*
 * Checks the easing curves against expected values at their ends, quarter and half, and then the
 * grouping of whole numbers by thousands. The curve tests call evaluateEase directly with a time
 * from 0 to 1, and also look at times outside that range, at steady rising and at the bounce
 * points. No state is shared and no engine world is needed, so the tests can run in any order.
 */
#include "platform/tween/Ease.h"
#include "platform/tween/NumberFormat.h"

#include <gtest/gtest.h>

using platform::Ease;
using platform::evaluateEase;

TEST(Ease, EndpointsAndMidpointsOfEveryCurve) {
    struct Case {
        Ease ease;
        float quarter, half;
    };
    // The power curves are easy to work out by hand. At a quarter, InQuad gives 0.25 squared,
    // 0.0625, OutQuad gives 1 - 0.75 squared, 0.4375, and InOutQuad gives 2 x 0.0625, 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InSine, 0.0761205f, 0.2928932f},
        {Ease::OutSine, 0.3826834f, 0.7071068f},
        {Ease::InOutSine, 0.1464466f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InQuart, 0.00390625f, 0.0625f},
        {Ease::OutQuart, 0.68359375f, 0.9375f},
        {Ease::InOutQuart, 0.03125f, 0.5f},
        {Ease::OutBack, 0.8174f, 1.0876975f},
        {Ease::OutBounce, 0.4726563f, 0.765625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::easeName(c.ease)));
        // The ends are compared exactly, without a tolerance, because a value eased to its end
        // must not miss it by a rounding error.
        EXPECT_EQ(evaluateEase(c.ease, 0), 0.f);
        EXPECT_EQ(evaluateEase(c.ease, 1), 1.f);
        EXPECT_NEAR(evaluateEase(c.ease, 0.25f), c.quarter, 1e-4);
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.half, 1e-5);
        // Outside 0..1 the curve holds its ends.
        EXPECT_EQ(evaluateEase(c.ease, -0.5f), 0.f);
        EXPECT_EQ(evaluateEase(c.ease, 2.f), 1.f);
    }
}

TEST(Ease, CurvesWithoutOvershootStayWithinZeroAndOneAndRise) {
    // The loop counts through the enum values, so a curve that overshoots must not be declared
    // between Linear and InOutQuart. OutBack, for one, is already near 1.088 at the half.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutQuart); ++e) {
        Ease ease = Ease(e);
        SCOPED_TRACE(std::string(platform::easeName(ease)));
        float prev = 0;
        for (int i = 1; i <= 100; ++i) {
            float v = evaluateEase(ease, i / 100.f);
            EXPECT_GE(v, prev - 1e-6f);
            EXPECT_LE(v, 1.f);
            prev = v;
        }
    }
}

TEST(Ease, OutBounceTouchesOneAtEachBounce) {
    // The bounce lands on 1 at t = 1/2.75, 2/2.75 and 2.5/2.75 before the end.
    for (float t : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f})
        EXPECT_NEAR(evaluateEase(Ease::OutBounce, t), 1.f, 1e-5);
}

TEST(NumberFormat, ThousandsSeparators) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The sign must not count as a digit, or -999 would gain a comma. INT64_MIN has no positive
    // counterpart in 64 bits, so it cannot be formatted by simply negating it.
    const Case cases[] = {{0, "0"},
                          {7, "7"},
                          {999, "999"},
                          {1000, "1,000"},
                          {1234, "1,234"},
                          {99999, "99,999"},
                          {1234567, "1,234,567"},
                          {-1234, "-1,234"},
                          {-999, "-999"},
                          {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::withThousands(c.value), c.text);
    }
}
