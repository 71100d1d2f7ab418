/*
 * Checks how lives are added, lost and shown as heart icons. Adding clamps to the range 0 to 3,
 * and losing one also decides whether and when a pop-up follows. The display tests cover the
 * staggered fade-in of the icons and the wobble, whose strength decays step by step while its
 * angle follows the time.
 */
#include "game/LifeRules.h"

#include <gtest/gtest.h>

#include <climits>

using namespace LifeRules;

// The extreme rows matter because save data feeds these numbers: INT_MIN plus -1 does not fit in
// an int, so the sum has to be guarded before it is clamped to 0.
TEST(Lives, StayWithinZeroToThree) {
    struct Case {
        const char* name;
        int count, more, expected;
    };
    const Case cases[] = {
        {"five more with one left gives three", 1, 5, 3},
        {"a life back for a video", 0, 1, 1},
        {"a life back when full", 3, 1, 3},
        {"a fresh board", 0, 3, 3},
        {"restored progress of two", 0, 2, 2},
        {"a damaged save's negative lives", 0, -4, 0},
        {"a damaged save's huge lives", 0, INT_MAX, 3},
        {"no overflow below", INT_MIN, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(addLives(c.count, c.more), c.expected);
    }
}

// An empty delay means no pop-up, which differs from 0.0, a pop-up at once. Going from 1 to 0
// waits 1.5, while a loss at 0 does not wait. A pop-up already showing or a solved board
// suppresses it, but the count still drops.
TEST(Lives, LosingOneAndWhenThePopupComes) {
    struct Case {
        const char* name;
        int count;
        bool showing, solved;
        int after;
        bool left;
        std::optional<double> delay;
    };
    const Case cases[] = {
        {"three to two", 3, false, false, 2, true, std::nullopt},
        {"two to one", 2, false, false, 1, true, std::nullopt},
        {"the last life: pop-up after the flash", 1, false, false, 0, false, 1.5},
        {"painting with none left: pop-up at once", 0, false, false, 0, false, 0.0},
        {"a pop-up already waiting: no second one", 1, true, false, 0, false, std::nullopt},
        {"none left and one waiting", 0, true, false, 0, false, std::nullopt},
        {"the board solved meanwhile", 1, false, true, 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto loss = loseLife(c.count, c.showing, c.solved);
        EXPECT_EQ(loss.count, c.after);
        EXPECT_EQ(loss.livesLeft, c.left);
        EXPECT_EQ(loss.popupDelay, c.delay);
    }
}

// On a fresh board the delays rise by 0.2 per icon from 0.7: 0.7, 0.9, 1.1.
TEST(Lives, IconsFadeInOneAfterAnotherOnAFreshBoard) {
    using A = std::array<IconShow, 3>;
    struct Case {
        const char* name;
        int count;
        bool building;
        A icons;
    };
    const Case cases[] = {
        {"fresh board, three lives", 3, true, A{{{true, 0.7f}, {true, 0.9f}, {true, 1.1f}}}},
        {"fresh board, saved two lives", 2, true, A{{{true, 0.7f}, {true, 0.9f}, {false, 1.1f}}}},
        {"during play, one life", 1, false, A{{{true, 0.f}, {false, 0.2f}, {false, 0.2f}}}},
        {"during play, none", 0, false, A{{{false, 0.f}, {false, 0.f}, {false, 0.f}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto icons = heartIcons(c.count, c.building);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(icons[std::size_t(i)].shown, c.icons[std::size_t(i)].shown) << i;
            // Delays are compared for shown icons only, so the delays in the table's hidden
            // entries are not checked.
            if (icons[std::size_t(i)].shown) {
                EXPECT_FLOAT_EQ(icons[std::size_t(i)].delay, c.icons[std::size_t(i)].delay) << i;
            }
        }
    }
}

TEST(Lives, AChangeWobblesForTwentyStepsAndEndsUpright) {
    float wave = 1.f;
    int steps = 0;
    // Ends only if the decay brings the strength down to 0 or below; a decay that merely
    // approached zero would run far past 20 steps.
    while (wave > 0) {
        wave = wobbleDecay(wave);
        ++steps;
        EXPECT_LE(std::abs(wobbleAngle(wave, 0.037 * steps)), 20.f);
    }
    EXPECT_EQ(steps, 20);
    // Exact equality on purpose: at zero strength the icon must stand upright at whatever time it
    // is asked.
    EXPECT_EQ(wobbleAngle(wave, 1.234), 0.f);
    EXPECT_NEAR(wobbleAngle(1.f, 3.14159265358979 / 80), 20.f, 1e-4) << "sin(40 t) = 1";
}
