// The museum's visitors as the player meets them in the built game: they walk about
// for minutes and neither they nor their bubbles ever leave the screen; the "+" over
// a visitor whose bubble was collected goes away again.
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include "museum/Visiter.h"

#include <gtest/gtest.h>

namespace {

void openMuseum(screencheck::GameDriver& d) {
    d.seedReturning(30);
    d.start();
    d.go("Museum");
}

TEST(Visitors, NeverWalkOffTheScreenWithTheirBubbles) {
    screencheck::GameDriver d({"en", 750, 1334});
    openMuseum(d);
    TavoroMuseum& museum = *d.g.museum.museum;
    ASSERT_FALSE(museum.visiters.empty());
    int checked = 0;
    for (int step = 0; step < 4 * 120; ++step) { // two minutes, four looks a second
        d.h.run(0.25);
        for (Visiter* v : museum.visiters) {
            if (!v || !v->gameObject().activeInHierarchy()) continue;
            for (const platform::GameObject* piece : {&v->gameObject(), v->coin, v->cloud, v->gold, v->got}) {
                if (!piece || !piece->activeInHierarchy()) continue;
                const screencheck::Box b = screencheck::detail::rectOf(*piece);
                ASSERT_TRUE(screencheck::canvasBox().covers(b))
                    << piece->path() << " at " << b.str() << " after " << d.h->time() << " s";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 480) << "visitors were on the floor all along";
}

TEST(Visitors, TheCollectedPlusGoesAwayAgain) {
    screencheck::GameDriver d({"en", 750, 1334});
    openMuseum(d);
    TavoroMuseum& museum = *d.g.museum.museum;
    ASSERT_FALSE(museum.visiters.empty());
    Visiter& v = *museum.visiters.front();
    d.h.run(5); // past the museum's set-up
    v.coin->setActive(true); // a coin bubble up
    v.pastCoinShow = true;
    d.tap(*v.button);
    ASSERT_TRUE(v.got->activeSelf()) << "the collected bubble shows its \"+\"";
    d.h.run(2);
    EXPECT_FALSE(v.got->activeSelf()) << "the \"+\" stays over the visitor";
}

} // namespace
