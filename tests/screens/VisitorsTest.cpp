// The museum's visitors as the player meets them in the built game: they walk about
// for minutes and neither they nor their bubbles ever leave the screen; the "+" over
// a visitor whose bubble was collected goes away again; a tap on a bubble itself
// collects it, as a tap on the figure does; a visitor standing on a still screen walks
// on when its time comes, though the window sleeps while nothing moves.
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include "museum/Visiter.h"
#include "save/TavoroSaveManager.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(Visitors, ATapOnTheBubbleItselfCollectsIt) {
    struct Case {
        const char* name;
        bool video;
        int coins; // what the bubble pays
    };
    for (const Case& c : {Case{"the coin bubble", false, 1}, Case{"the video bubble", true, 200}}) {
        SCOPED_TRACE(c.name);
        screencheck::GameDriver d({"en", 750, 1334});
        openMuseum(d);
        TavoroMuseum& museum = *d.g.museum.museum;
        ASSERT_FALSE(museum.visiters.empty());
        d.h.run(5); // past the museum's set-up
        Visiter& v = *museum.visiters.front();
        v.HideCoin();
        platform::GameObject& bubble = c.video ? *v.cloud : *v.coin;
        bubble.setActive(true);
        if (c.video) v.gold->setActive(true);
        const int before = TavoroSaveManager::SaveData().coin;
        d.tap(bubble); // at the bubble's centre, above the figure
        d.h.run(8);    // a video plays to its end and pays
        EXPECT_FALSE(bubble.activeSelf()) << "the bubble stayed up";
        EXPECT_EQ(TavoroSaveManager::SaveData().coin - before, c.coins);
    }
}

TEST(Visitors, WalkOnFromAStillScreen) {
    screencheck::GameDriver d({"en", 750, 1334});
    openMuseum(d);
    TavoroMuseum& museum = *d.g.museum.museum;
    ASSERT_FALSE(museum.visiters.empty());
    d.h.run(5); // past the museum's set-up
    for (int turn = 0; turn < 5; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        // Wait for every visitor to stand still: the picture then stands still too, and
        // the window sleeps until the world's next piece of timed work.
        auto allStanding = [&] {
            for (Visiter* v : museum.visiters)
                if (v && !v->standing) return false;
            return true;
        };
        for (int i = 0; i < 60 * 30 && !allStanding(); ++i)
            d.h.frame();
        ASSERT_TRUE(allStanding());
        double nextTurn = 1e9;
        for (Visiter* v : museum.visiters)
            nextTurn = std::min(nextTurn, v->nextTime);
        const double sleep = d.h->secondsUntilWork();
        ASSERT_TRUE(std::isfinite(sleep)) << "the window would sleep for good with every visitor standing";
        EXPECT_LE(d.h->time() + sleep, nextTurn + 1e-6) << "the window sleeps past a visitor's next walk";
        // The sleep, as the window takes it: one frame over the whole of it.
        d.h->advance(std::max(sleep, 0.0) + 0.02);
        d.h.frame();
    }
}

} // namespace
