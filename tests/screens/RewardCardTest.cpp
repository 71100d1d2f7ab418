// The card that shows an artwork taken after a clear stands over the whole solved
// picture: none of the board's cells peeks out from behind it (a doubled picture,
// its edges beside the card's), on a 5 x 5 board and a 10 x 10 one, in a portrait and
// a landscape window.
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include <gtest/gtest.h>

namespace {

TEST(ArtworkRewardCard, CoversTheWholeSolvedPicture) {
    struct Case {
        int level; // an offer level whose artwork is not taken yet
        screencheck::Setup setup;
    };
    for (const Case& c : {Case{11, {"en", 750, 1334}}, Case{23, {"ja", 750, 1334}}, Case{11, {"ja", 1920, 1080}},
                          Case{23, {"en", 1920, 1080}}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + c.setup.name());
        screencheck::GameDriver d(c.setup);
        d.startOnMenu(c.level - 1), d.openLevel(c.level);
        d.solveBoard();
        d.h.run(1.7);
        platform::Popup* offer = platform::PopupManager::of(d.h.world()).current();
        ASSERT_NE(offer, nullptr) << "no artwork offer";
        ASSERT_NE(offer->button(1), nullptr);
        d.tap(offer->button(1)->gameObject());
        d.settle(8);
        ASSERT_NE(d.g.rewardEffect, nullptr);
        ASSERT_TRUE(d.g.rewardEffect->activeInHierarchy()) << "the card is not shown";
        const screencheck::Box card = screencheck::detail::rectOf(*d.g.rewardEffect);
        EXPECT_TRUE(screencheck::canvasBox().covers(card)) << "the card " << card.str() << " leaves the canvas";
        const TavoroField& f = d.field();
        for (int r = 0; r < f.height; ++r)
            for (int col = 0; col < f.width; ++col) {
                const screencheck::Box cell = screencheck::detail::rectOf(f.cells(r, col)->gameObject());
                EXPECT_TRUE(card.covers(cell)) << "cell (" << r << ", " << col << ") " << cell.str()
                                               << " shows beside the card " << card.str();
            }
    }
}

} // namespace
