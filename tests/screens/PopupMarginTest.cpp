// Every pop-up's words stand inside its card with room to spare: no line of the title,
// the message or a button runs to the card's visible edge, in either language, at
// either text size.
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include "platform/render/Font.h"
#include "platform/render/OffscreenBackend.h"
#include "scene/SettingsView.h"

#include <gtest/gtest.h>

namespace {

constexpr float kMargin = 24; // design units between a line and the card's edge

float distance(platform::Color a, platform::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The card as drawn: from the dimmed screen around it inwards to the first pixel of
// the card's own colour, along the lines through a point inside its border.
screencheck::Box cardAsDrawn(const platform::Surface& s, const screencheck::Box& rect) {
    auto at = [&](float x, float y) { return s.at(int(x), int(screencheck::kCanvasH - y)); };
    const float mx = (rect.x0 + rect.x1) / 2, my = (rect.y0 + rect.y1) / 2;
    const platform::Color paper = at(rect.x0 + 40, my);
    screencheck::Box b = rect;
    for (float x = rect.x0; x < mx && distance(at(x, my), paper) > 0.06f; ++x) b.x0 = x + 1;
    for (float x = rect.x1 - 1; x > mx && distance(at(x, my), paper) > 0.06f; --x) b.x1 = x;
    for (float y = rect.y0; y < my && distance(at(rect.x0 + 40, y), paper) > 0.06f; ++y) b.y0 = y + 1;
    for (float y = rect.y1 - 1; y > my && distance(at(rect.x0 + 40, y), paper) > 0.06f; --y) b.y1 = y;
    return b;
}

TEST(PopupWords, StandInsideTheCardWithAMargin) {
    std::string error;
    auto path = platform::findFont(platform::defaultFontDirs(), &error);
    std::unique_ptr<platform::Font> font = path ? platform::Font::open(*path, &error) : nullptr;
    if (!font) GTEST_SKIP() << error;
    for (const screencheck::Setup& setup :
         {screencheck::Setup{"en", 750, 1334}, screencheck::Setup{"ja", 750, 1334},
          screencheck::Setup{"en", 750, 1334, true}, screencheck::Setup{"ja", 750, 1334, true}})
        for (const char* name : {"GameOver", "NoVideo", scene::kResetProgressPopup, "NewArtWork"}) {
            SCOPED_TRACE(std::string(name) + ", " + setup.name());
            screencheck::GameDriver d(setup);
            d.startOnMenu(), d.openLevel(5);
            platform::Popup* popup = platform::PopupManager::of(d.h.world()).get(name);
            ASSERT_NE(popup, nullptr);
            popup->show();
            d.settle(6); // past the decline that waits on the artwork offer
            const platform::GameObject* card = popup->gameObject().findChild("Card");
            ASSERT_NE(card, nullptr);
            platform::OffscreenBackend out(750, 1334, font.get());
            const screencheck::Box edge = cardAsDrawn(out.draw(d.h.world()), screencheck::detail::rectOf(*card));
            const platform::DrawList list = platform::collectDrawList(d.h.world().root());
            const std::vector<screencheck::Piece> pieces = screencheck::placePieces(list, *font);
            const screencheck::Box inner{edge.x0 + kMargin, edge.y0 + kMargin, edge.x1 - kMargin, edge.y1 - kMargin};
            int texts = 0;
            for (const screencheck::Piece& p : pieces) {
                if (p.command->kind != platform::DrawCommand::Kind::Text || p.whole.empty() || !p.source ||
                    !screencheck::detail::isDescendant(p.source, card))
                    continue;
                ++texts;
                EXPECT_TRUE(inner.covers(p.whole)) << p.source->path() << ": its lines " << p.whole.str()
                                                   << " come within " << kMargin << " of the card's edge " << edge.str();
            }
            EXPECT_GE(texts, 3) << "a title, a message and a button";
        }
}

} // namespace
