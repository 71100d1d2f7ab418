// The level select as the player meets it in the built game: every entry names its
// level, a locked entry shows the art kit's lock and shakes when tapped, and the mouse
// wheel scrolls the list (and the museum's picker).
#include "flow/FlowFixture.h"

#include "museum/MuseumItem.h"
#include "museum/TavoroMuseum.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Surface.h"
#include "platform/ui/Text.h"

namespace flowtest {
namespace {

class Menu : public FlowFixture {
  protected:
    // A returning player who has solved levels 1-3, at the level select.
    void SetUp() override {
        FlowFixture::SetUp();
        seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
            for (int s = 1; s <= 3; ++s)
                d.solved_level[s] = true;
        });
        startGame();
        h.run(0.6);
        ASSERT_EQ(node(), "LevelSelect");
    }
    platform::Vec2 middleOf(const platform::GameObject& o) { return o.canvasCenter(); }
};

TEST_F(Menu, EveryEntryShowsItsLevelNumberAndTheRandomEntryItsCaption) {
    ASSERT_EQ(game->menuItems.size(), size_t(kLevels) + 1);
    for (int i = 0; i < kLevels; ++i) {
        SCOPED_TRACE(i);
        TavoroMenuItem& e = entry(i);
        ASSERT_NE(e.numberText, nullptr);
        EXPECT_EQ(e.numberText->text(), std::to_string(e.Level().stageNo));
        EXPECT_TRUE(e.numberText->gameObject().activeInHierarchy()) << "shown in every state";
    }
    TavoroMenuItem& random = entry(kLevels);
    EXPECT_TRUE(random.isRandom);
    EXPECT_FALSE(random.randomCaption.empty());
    EXPECT_EQ(random.numberText->text(), random.randomCaption) << "not the number of the level it serves";
}

// Drawn: a locked entry's centre shows the art kit's gold lock, not a grey square.
TEST_F(Menu, ALockedEntryShowsTheArtKitsLock) {
    TavoroMenuItem& locked = entry(5);
    ASSERT_EQ(locked.status, LS::NotOpen);
    ASSERT_TRUE(locked.keyTarget->activeInHierarchy());
    platform::OffscreenBackend out(750, 1334, nullptr);
    const platform::Surface& s = out.draw(h.world());
    // The lock body (beside its keyhole) is the lower half of its picture.
    const platform::Vec2 body = locked.keyTarget->canvasCenter() + platform::Vec2{-18, -22};
    const platform::Color c = s.at(int(body.x), int(1334 - body.y));
    EXPECT_GT(c.r, 0.75f) << "gold: " << c.r << " " << c.g << " " << c.b;
    EXPECT_GT(c.r - c.b, 0.3f) << "gold, not the grey of a plain square";
    EXPECT_FALSE(entry(3).keyTarget->activeInHierarchy()) << "the playable entry has no lock";
}

TEST_F(Menu, ATapOnALockedEntryShakesItAndOpensNothing) {
    TavoroMenuItem& locked = entry(5);
    const int before = stage();
    input().queueTapOn(locked.gameObject());
    float widest = 0;
    for (int f = 0; f < 10; ++f) {
        h.frame();
        widest = std::max(widest, std::abs(locked.gameObject().rect().scale.x - 1));
    }
    EXPECT_GT(widest, 0.03f) << "a visible shake";
    // Taps in a row restart the shake from the entry's own size.
    tapObject(locked.gameObject());
    h.frame();
    tapObject(locked.gameObject());
    h.run(1);
    EXPECT_FLOAT_EQ(locked.gameObject().rect().scale.x, 1);
    EXPECT_FLOAT_EQ(locked.gameObject().rect().scale.y, 1);
    EXPECT_EQ(node(), "LevelSelect");
    EXPECT_EQ(stage(), before) << "no level opened";
    // A playable entry does not shake: it opens its level.
    tapObject(entry(3).gameObject());
    h.run(0.5);
    EXPECT_EQ(stage(), 4);
    EXPECT_EQ(node(), "Game");
}

TEST_F(Menu, TheWheelScrollsTheListWhereverThePointerIsOverIt) {
    platform::ScrollView& scroll = *g.menu.scroll;
    ASSERT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1) << "at the top";
    struct Where {
        const char* name;
        platform::Vec2 at;
    };
    const Where places[] = {
        {"over an entry", middleOf(entry(4).gameObject())},
        {"between entries", middleOf(entry(4).gameObject()) + platform::Vec2{112, 0}},
    };
    for (const Where& w : places) {
        SCOPED_TRACE(w.name);
        const float top = scroll.verticalNormalizedPosition();
        input().queueWheel(w.at, {0, -3}); // towards the player: further down the list
        h.frame();
        EXPECT_LT(scroll.verticalNormalizedPosition(), top);
        const float down = scroll.verticalNormalizedPosition();
        input().queueWheel(w.at, {0, 3});
        h.frame();
        EXPECT_GT(scroll.verticalNormalizedPosition(), down);
    }
}

TEST_F(Menu, TheWheelScrollsTheMuseumsPickerSideways) {
    tapObject(g.menu.settingsButton->gameObject());
    h.run(0.5);
    tapObject(g.settings.museumButton->gameObject());
    h.run(1.5);
    ASSERT_EQ(node(), "Museum");
    g.museum.homeButton->click();
    h.run(1);
    ASSERT_TRUE(g.museum.museum->panelShown());
    platform::ScrollView& strip = *g.museum.museum->scrollRect;
    const platform::GameObject& second = g.museum.museum->items.at(1)->gameObject();
    struct Where {
        const char* name;
        float offset; // from the second entry's centre
    };
    const Where places[] = {
        {"over an entry", 0},
        {"between entries", second.size().x / 2 + 6}, // the 12-unit gap after it
    };
    for (const Where& w : places) {
        SCOPED_TRACE(w.name);
        strip.setHorizontalNormalizedPosition(0);
        const float left = strip.horizontalNormalizedPosition();
        input().queueWheel(second.canvasCenter() + platform::Vec2{w.offset, 0}, {0, -2}); // towards the player
        h.frame();
        EXPECT_GT(strip.horizontalNormalizedPosition(), left) << "on to the right";
    }
}

} // namespace
} // namespace flowtest
