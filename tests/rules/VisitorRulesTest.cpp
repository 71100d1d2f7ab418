/*
 * Checks how many visitors come to the museum, which bubbles and poses they show, how they walk
 * and what a tap on them gives. The rules are free functions that take their state as arguments,
 * so each case is a row of inputs and an expected result. Functions that draw take a
 * platform::Random, seeded here with a fixed number so that every run sees the same sequence.
 * Chances are checked by counting over many draws against wide bounds, and ranges by checking each
 * draw.
 */
#include "museum/VisitorRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace VisitorRules;

TEST(Visitors, CountGrowsWithTheBonus) {
    struct Case {
        const char* name;
        int visitorScore;
        int rules;
        int count;
    };
    // The rows fit one visitor per 50 points, rounded down and capped at 8, plus one per rule, and
    // never fewer than 1. A score of 332 gives 6, and 900 gives 8, which two rules raise to 10:
    // the cap applies before the rules are added.
    const Case cases[] = {
        {"a new player at the floor", 50, 0, 1},
        {"opening week with nothing hung", 0, 1, 1},
        {"nothing at all still brings one", 0, 0, 1},
        {"332 from three artworks", 332, 0, 6},
        {"332 and one rule", 332, 1, 7},
        {"900 with two rules", 900, 2, 10},
        {"the score alone stops at 8", 5000, 0, 8},
        {"just below a step", 99, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BonusData b;
        b.visitorScore = c.visitorScore;
        // Only the number of combinations matters here, so the entries keep their default
        // contents.
        b.combinations.resize(std::size_t(c.rules));
        EXPECT_EQ(visitorCount(b), c.count);
    }
}

TEST(Visitors, StartBubbleForEachDraw) {
    for (int d = 0; d <= 12; ++d) {
        SCOPED_TRACE(d);
        const Bubble free = startBubble(d, false);
        const Bubble taken = startBubble(d, true);
        // 5 is not a multiple of 3, so the video draw takes nothing from the coin draws 0, 3, 6, 9
        // and 12. When the video is refused the result is no bubble, not a coin in its place.
        if (d == 5) {
            EXPECT_EQ(free, Bubble::Video);
            EXPECT_EQ(taken, Bubble::None) << "another visitor shows a video bubble: no bubble at all";
        } else if (d % 3 == 0) {
            EXPECT_EQ(free, Bubble::Coin);
            EXPECT_EQ(taken, Bubble::Coin);
        } else {
            EXPECT_EQ(free, Bubble::None);
            EXPECT_EQ(taken, Bubble::None);
        }
    }
    // The draw covers 0 to 12.
    platform::Random random(5);
    int videos = 0;
    for (int i = 0; i < 1300; ++i)
        videos += drawStartBubble(random, false) == Bubble::Video;
    // One draw in 13 is a video, so about 100 of the 1300 are expected.
    EXPECT_GT(videos, 50);
    EXPECT_LT(videos, 160);
}

TEST(Visitors, PosesOnArrival) {
    const Pose expected[] = {Pose::Jump, Pose::Jump, Pose::Jump, Pose::Stand, Pose::Stand2, Pose::Stand2};
    for (int l = 0; l <= 5; ++l)
        EXPECT_EQ(arrivalPose(l), expected[l]) << l;
}

TEST(Visitors, ArrivalBubbleWaitsForTheGaps) {
    struct Case {
        const char* name;
        ArrivalState state;
        bool videoPossible; // the 1-in-10 draw decides between video and the rest
        Bubble otherwise;   // the bubble when the video draw fails or is not made
    };
    // The last three numbers of a state are the present time, the time of the last video bubble
    // and that of the last coin bubble. At 5.1 s with the last coin at 0 the coin gap is over; at
    // 9.0 with the last coin at 5.0 only 4 s have passed. For the video, 25.1 s since -20 is
    // enough and 10 s since 10.0 is not.
    const Case cases[] = {
        {"first coin at 5.1 s", {true, false, false, 5.1, -20, 0}, true, Bubble::Coin},
        {"coin gap not over", {true, false, false, 9.0, -20, 5.0}, true, Bubble::None},
        {"video gap not over", {true, false, false, 20.0, 10.0, 0}, false, Bubble::Coin},
        {"another video bubble shows", {true, false, true, 100, -20, 0}, false, Bubble::Coin},
        {"a bubble already shown", {true, true, false, 100, -20, 0}, false, Bubble::None},
        {"not accepting taps", {false, false, false, 100, -20, 0}, false, Bubble::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int videos = 0, others = 0;
        platform::Random random(11);
        for (int i = 0; i < 2000; ++i) {
            const Bubble b = arrivalBubble(c.state, random);
            if (b == Bubble::Video) {
                ++videos;
            } else {
                // A failed video draw falls through to the coin rule, so the bubble left over must
                // be the same in every round.
                EXPECT_EQ(b, c.otherwise);
                ++others;
            }
        }
        if (c.videoPossible) {
            // One in ten of 2000 rounds is 200; the bounds leave room for chance.
            EXPECT_GT(videos, 120);
            EXPECT_LT(videos, 290);
        } else {
            EXPECT_EQ(videos, 0);
        }
    }
}

TEST(Visitors, TheVideoDrawIsMadeOnlyWhenAllowed) {
    // A video bubble not allowed leaves the random stream untouched.
    platform::Random random(3), copy(3);
    // Both generators start from the same seed, so equal next values prove that the call drew
    // nothing. The third flag, another video bubble showing, is what rules the draw out here.
    arrivalBubble({true, false, true, 100, -20, 0}, random);
    EXPECT_EQ(random.nextU64(), copy.nextU64());
    platform::Random drawn(3), copy2(3);
    arrivalBubble({true, false, false, 100, -20, 0}, drawn);
    // Here the video is allowed, so the call used up at least one value and the two streams no
    // longer line up.
    EXPECT_NE(drawn.nextU64(), copy2.nextU64());
}

TEST(Visitors, ArrivalAndWalking) {
    struct Case {
        const char* name;
        platform::Vec2 pos, target;
        bool arrived;
    };
    // The limit on the squared distance lies between 5 and 5.76, so a visitor can stop a little
    // over 2 units short. That is more than one step of 2 units.
    const Case cases[] = {
        {"2 units away counts as arrived", {0, 0}, {2, 0}, true},
        {"squared distance 5", {0, 0}, {2, 1}, true},
        {"squared distance 5.76", {0, 0}, {2.4f, 0}, false},
        {"far", {-500, 30}, {500, 30}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasArrived(c.pos, c.target), c.arrived);
        // Once arrived, the step must return the same position and not close the remaining gap;
        // before that it covers the full 2 units whatever the direction.
        const auto next = walkStep(c.pos, c.target, 2.f);
        if (c.arrived)
            EXPECT_EQ(next, c.pos);
        else
            EXPECT_NEAR((next - c.pos).length(), 2.f, 1e-4);
    }
    // Walking from -500 to 500 at 2 units a frame arrives after about 500 frames.
    platform::Vec2 p{-500, 30};
    int frames = 0;
    while (!hasArrived(p, {500, 30}) && frames < 1000) {
        p = walkStep(p, {500, 30}, 2.f);
        ++frames;
    }
    // After 498 steps 4 units are left, squared 16, which is too far. One more step leaves 2,
    // squared 4, which counts as arrived.
    EXPECT_EQ(frames, 499);
    EXPECT_FLOAT_EQ(p.y, 30.f);
}

TEST(Visitors, RandomPlacesAndTimesStayInTheirRanges) {
    platform::Random random(21);
    // The start values lie outside the expected ranges, so the first draw replaces them.
    int firstMin = 99, firstMax = -1, nextMin = 99, nextMax = -1;
    for (int i = 0; i < 3000; ++i) {
        const auto p = randomPosition(random);
        ASSERT_GE(p.x, -500.f);
        ASSERT_LE(p.x, 500.f);
        ASSERT_GE(p.y, -50.f);
        ASSERT_LE(p.y, 100.f);
        EXPECT_EQ(randomPositionX(random, 42.f).y, 42.f) << "visitors walk only sideways";
        const int f = firstTurnDelay(random), n = nextTurnDelay(random);
        firstMin = std::min(firstMin, f);
        firstMax = std::max(firstMax, f);
        nextMin = std::min(nextMin, n);
        nextMax = std::max(nextMax, n);
    }
    // The exact ends are expected, not just bounds: with 3000 draws over 5 and 10 possible values,
    // both ends of each range turn up.
    EXPECT_EQ(firstMin, 0);
    EXPECT_EQ(firstMax, 4);
    EXPECT_EQ(nextMin, 5);
    EXPECT_EQ(nextMax, 14);
}

TEST(Visitors, WhatATapGives) {
    struct Case {
        const char* name;
        bool coin, video, canMovie;
        Tap tap;
    };
    // canMovie matters for a video bubble: when it is false the tap is ignored and does not fall
    // back to a reaction.
    const Case cases[] = {
        {"no bubble: a reaction", false, false, true, Tap::Reaction},
        {"a coin bubble", true, false, true, Tap::Coin},
        {"a video bubble", false, true, true, Tap::Video},
        {"a video request already running", false, true, false, Tap::Ignored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tapOutcome(c.coin, c.video, c.canMovie), c.tap);
    }
    EXPECT_EQ(kCoinBubbleCoins, 1);
    EXPECT_EQ(kVideoCoins, 200);
}

namespace {

// The walk range a floor leaves a visitor, and places drawn in it.
TEST(Visitors, AWalkStaysInTheRangeTheFloorLeaves) {
    struct Case {
        float floor, widest, half;
    };
    // Half of what the floor leaves beside the widest visitor: (750 - 120) / 2 = 315 and (1100 -
    // 100) / 2 = 500. A floor of 80 is narrower than the visitor, and the negative result becomes
    // 0.
    for (const Case& c : {Case{750, 120, 315}, Case{1100, 100, 500}, Case{80, 120, 0}}) {
        SCOPED_TRACE(std::to_string(c.floor) + " / " + std::to_string(c.widest));
        EXPECT_FLOAT_EQ(VisitorRules::walkHalfWidth(c.floor, c.widest), c.half);
    }
    platform::Random random(5);
    for (int i = 0; i < 2000; ++i) {
        // The half width passed here replaces the range of 500 to each side that the calls without
        // it keep to.
        const float x = VisitorRules::randomPosition(random, 315).x, x2 = VisitorRules::randomPositionX(random, 0, 315).x;
        ASSERT_LE(std::abs(x), 315.f);
        ASSERT_LE(std::abs(x2), 315.f);
    }
}

} // namespace
