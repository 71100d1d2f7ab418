// The clear screen as it settles: the solved picture keeps the board's rounded corners
// (drawn offscreen, the outer corner of each corner cell shows the screen behind it,
// not a square of the answer colour or of the frame), and the next button stands clear
// of the banner.
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include "platform/render/OffscreenBackend.h"

#include <gtest/gtest.h>

namespace {

float distance(platform::Color a, platform::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(SolvedPicture, CornerCellsAreRounded) {
    std::string error;
    auto path = platform::findFont(platform::defaultFontDirs(), &error);
    std::unique_ptr<platform::Font> font = path ? platform::Font::open(*path, &error) : nullptr;
    if (!font) GTEST_SKIP() << error;

    screencheck::GameDriver d({"en", 750, 1334});
    d.startOnMenu(40), d.openLevel(38);
    d.solveBoard();
    d.settle(8);
    platform::OffscreenBackend out(750, 1334, font.get());
    const platform::Surface& s = out.draw(d.h.world());
    const TavoroField& f = d.field();
    auto pixel = [&](platform::Vec2 p) { return s.at(int(p.x), int(1334 - p.y)); };
    struct Corner {
        const char* name;
        int row, col;
        float sx, sy; // which corner of the cell: -1 left/bottom, +1 right/top
    };
    for (const Corner& c : {Corner{"top left", f.height - 1, 0, -1, 1}, Corner{"top right", f.height - 1, f.width - 1, 1, 1},
                            Corner{"bottom left", 0, 0, -1, -1}, Corner{"bottom right", 0, f.width - 1, 1, -1}}) {
        SCOPED_TRACE(c.name);
        const screencheck::Box b = screencheck::detail::rectOf(f.cells(c.row, c.col)->gameObject());
        const platform::Vec2 corner{c.sx < 0 ? b.x0 : b.x1, c.sy < 0 ? b.y0 : b.y1};
        const platform::Vec2 inward{-c.sx * 2, -c.sy * 2}, outward{c.sx * 4, c.sy * 4};
        const platform::Color atCorner = pixel(corner + inward), outside = pixel(corner + outward),
                              middle = pixel({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
        EXPECT_GT(distance(middle, outside), 0.15f) << "the cell's colour stands out from the screen";
        EXPECT_LT(distance(atCorner, outside), 0.08f) << "the corner shows the screen behind, as the cell beside it does";
    }
    ASSERT_NE(f.bannerObject, nullptr);
    const screencheck::Box next = screencheck::detail::rectOf(d.g.nextButton->gameObject()),
                           banner = screencheck::detail::rectOf(*f.bannerObject);
    EXPECT_FALSE(next.overlaps(banner)) << "the next button " << next.str() << " runs under the banner " << banner.str();
}

} // namespace
