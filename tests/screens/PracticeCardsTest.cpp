// The practice list's cards show their boards' pictures: each small board on a card
// fills exactly the cells its practice puzzle fills, so no card shows a square the
// puzzle wants empty (read from the drawn pixels of the built game).
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include "platform/render/OffscreenBackend.h"
#include "tutorial/TavoroFieldTutorial.h"

#include <gtest/gtest.h>

namespace {

float darkness(platform::Color c) { return 1 - (c.r + c.g + c.b) / 3; }

TEST(PracticeCards, ShowTheirPuzzlesPictures) {
    std::string error;
    auto path = platform::findFont(platform::defaultFontDirs(), &error);
    std::unique_ptr<platform::Font> font = path ? platform::Font::open(*path, &error) : nullptr;
    if (!font) GTEST_SKIP() << error;
    screencheck::GameDriver d({"en", 750, 1334});
    d.startOnMenu(), d.go("Setting1"), d.go("Tutorial");
    for (int no = 0; no < 3; ++no) {
        SCOPED_TRACE("practice " + std::to_string(no + 1));
        // The puzzle, as its board builds it when opened.
        d.tap(d.g.practice.openButtons[size_t(no)]->gameObject());
        d.settle();
        const TavoroLevel answer = d.g.practice.boards[size_t(no)]->answer;
        d.tap(d.g.practice.boardBackButtons[size_t(no)]->gameObject());
        d.settle();
        ASSERT_EQ(answer.Width(), 3);
        const int rows = answer.Height();
        ASSERT_GE(rows, 1);
        // The card's small board: three columns of square cells, the rows centred in a
        // square picture that fills the card's "Board" box.
        const platform::GameObject* board = d.g.practice.openButtons[size_t(no)]->gameObject().findChild("Board");
        ASSERT_NE(board, nullptr);
        const screencheck::Box box = screencheck::detail::rectOf(*board);
        platform::OffscreenBackend out(750, 1334, font.get());
        const platform::Surface& s = out.draw(d.h.world());
        const float side = box.x1 - box.x0, cell = side * 22 / 74, left = side * 4 / 74;
        const float top = (side - cell * float(rows)) / 2;
        for (int r = 0; r < rows; ++r) // r from the top
            for (int c = 0; c < 3; ++c) {
                const float x = box.x0 + left + cell * (float(c) + 0.5f), y = box.y1 - top - cell * (float(r) + 0.5f);
                const bool drawnFilled = darkness(s.at(int(x), int(1334 - y))) > 0.5f;
                EXPECT_EQ(drawnFilled, answer.isFilled(rows - 1 - r, c))
                    << "the card's cell at row " << r << " from the top, column " << c;
            }
    }
}

} // namespace
