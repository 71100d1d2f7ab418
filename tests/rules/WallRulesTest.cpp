/*
 * Checks how a picture is hung on one of three walls and where the picker scrolls to show the
 * selected artwork. hangOnWall changes the walls it is given and returns what kind of change it
 * made and which wall the picture came from, so both the walls and the result are compared.
 * pickerScrollPosition is plain arithmetic with a result from 0 to 1.
 */
#include "museum/WallRules.h"

#include <gtest/gtest.h>

using namespace WallRules;

TEST(Walls, HangingAnOwnedArtworkOnTheSelectedWall) {
    struct Case {
        const char* name;
        Walls walls;
        int selected;
        std::string image;
        Walls after;
        HangChange change;
        int from;
    };
    // from is the wall the picture left, or -1 when it was not moved from another wall. In a swap
    // the picture it displaces goes to that wall: 012 moves from wall 2 to wall 0, and 001 takes
    // wall 2.
    const Case cases[] = {
        {"on an empty wall", {"", "", ""}, 1, "012.png", {"", "012.png", ""}, HangChange::Hung, -1},
        {"replacing another picture",
         {"001.png", "", ""},
         0,
         "012.png",
         {"012.png", "", ""},
         HangChange::Hung,
         -1},
        {"already on the selected wall",
         {"012.png", "", ""},
         0,
         "012.png",
         {"012.png", "", ""},
         HangChange::None,
         -1},
        {"from wall 2 to wall 0 swaps",
         {"001.png", "002.png", "012.png"},
         0,
         "012.png",
         {"012.png", "002.png", "001.png"},
         HangChange::Swapped,
         2},
        {"moving to an empty wall leaves its old wall empty",
         {"", "012.png", ""},
         2,
         "012.png",
         {"", "", "012.png"},
         HangChange::Swapped,
         1},
        {"no such wall", {"", "", ""}, 3, "012.png", {"", "", ""}, HangChange::None, -1},
        {"a negative wall", {"", "", ""}, -1, "012.png", {"", "", ""}, HangChange::None, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // hangOnWall works in place, so it gets a copy of the row's walls.
        Walls w = c.walls;
        auto r = hangOnWall(w, c.selected, c.image);
        EXPECT_EQ(w, c.after);
        EXPECT_EQ(r.change, c.change);
        EXPECT_EQ(r.from, c.from);
        // A picture never hangs twice.
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                if (!w[std::size_t(i)].empty()) {
                    EXPECT_NE(w[std::size_t(i)], w[std::size_t(j)]);
                }
    }
}

TEST(Walls, PickerScrollsToTheSelectedArtwork) {
    // A 730-wide viewport over 4000 units of entries: 3270 units of travel.
    struct Case {
        const char* name;
        float x, W, V, expected;
    };
    // The rows fit (x - V / 2) / (W - V), held to 0 to 1: (2000 - 365) / 3270 is 0.5. Content that
    // fits needs its own answer, because there both parts turn negative: (300 - 365) / (600 - 730)
    // would give 0.5 and not 0.
    const Case cases[] = {
        {"near the left end stays at the left end", 100, 4000, 730, 0.f},
        {"centred in the viewport", 365 + 1635, 4000, 730, 0.5f},
        {"the last entry at the right end", 3925, 4000, 730, 1.f},
        {"past the right end", 5000, 4000, 730, 1.f},
        {"content that fits", 300, 600, 730, 0.f},
        {"content without width", 2500, 0, 730, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(pickerScrollPosition(c.x, c.W, c.V), c.expected);
    }
}
