// The night overlay darkens whatever the player sees, pop-ups included: drawn
// offscreen, a pop-up's card is as much darker as the board behind it.
#include "screens/ScreenStates.h"

#include "platform/render/Font.h"
#include "platform/render/OffscreenBackend.h"
#include "ui/NightMode.h"

#include <gtest/gtest.h>

namespace {

float brightness(platform::Color c) {
    return (c.r + c.g + c.b) / 3;
}

TEST(NightOverlay, DarkensAnOpenPopupAsMuchAsTheScreen) {
    std::string error;
    auto path = platform::findFont(platform::defaultFontDirs(), &error);
    std::unique_ptr<platform::Font> font = path ? platform::Font::open(*path, &error) : nullptr;
    if (!font) GTEST_SKIP() << error;

    struct Case {
        const char* name;
        const char* popup;
        std::function<void(screencheck::GameDriver&)> open;
    };
    const Case cases[] = {
        {"game over on a board", "GameOver", [](screencheck::GameDriver& d) {
             d.startOnMenu(40), d.openLevel(38);
             d.markWrong(3);
             d.settle(3);
         }},
        {"the day's bonus in the museum", "DailyReward", [](screencheck::GameDriver& d) {
             d.seedReturning(30, false);
             d.start();
             d.settle(4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screencheck::GameDriver d({"en", 750, 1334});
        c.open(d);
        platform::Popup* p = d.openPopup(c.popup);
        ASSERT_NE(p, nullptr) << c.popup << " is not open";
        platform::GameObject* card = p->gameObject().findChild("Card");
        ASSERT_NE(card, nullptr);
        // A point on the card, inside its left edge (past the shadow the card picture
        // draws round itself), clear of its texts and buttons.
        const platform::Vec2 at = card->canvasCenter() + platform::Vec2{-card->size().x / 2 + 40, 0};
        const int x = int(at.x), y = int(1334 - at.y);
        platform::OffscreenBackend out(750, 1334, font.get());
        const float light = brightness(out.draw(d.h.world()).at(x, y));
        ASSERT_GT(light, 0.6f) << "the card is light by day";

        d.g.settings.nightMode->SetNightMode(0.5f);
        const float dark = brightness(out.draw(d.h.world()).at(x, y));
        EXPECT_NEAR(dark, light * 0.5f, 0.03f) << "a black overlay at alpha 0.5 halves the card's brightness";
    }
}

} // namespace
