// The desktop's helpers as drawn pixels of the built game: the focus ring, the board's
// cursor, the line guides and the drag's length while painting, the red flash of the
// clue a wrong mark broke, and the key caps beside the lesson's hands. Each one, hidden
// again, changes the pixels where it stands: it is drawn, and nothing lies over it.
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include "board/BoardCursor.h"
#include "board/RowNumberCounter.h"
#include "board/WrongMarkRules.h"
#include "platform/render/Font.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyFocus.h"
#include "scene/Palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using screencheck::Box;
using CS = Tavoro::CellStatus;

using screencheck::openFont;

using screencheck::stateNamed;

using screencheck::boxOf;

// The canvas counts y upwards and the surface counts rows downwards, so y is flipped. On a canvas
// 1334 high, y = 1330.5 gives 3.5 and so pixel row 3.
platform::Color at(const platform::Surface& s, platform::Vec2 p) {
    return s.at(int(std::floor(p.x)), int(std::floor(screencheck::kCanvasH - p.y)));
}

// The sum of the three channel differences, alpha left out. With channels from 0 to 1 it reaches 3
// between black and white, so a limit of 0.15 allows about 0.05 per channel.
float distance(platform::Color a, platform::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Each test brings a game to a named state, picks a point on the helper under test and compares
// that point's colour with the helper shown and hidden. A difference proves both that the helper
// is drawn and that nothing opaque covers it there.
class KeyboardPixels : public ::testing::Test {
  protected:
    // GTEST_SKIP here also keeps the test body from running, so the tests can hand font.get() to a
    // backend without a null check.
    void SetUp() override {
        std::string error;
        font = openFont(&error);
        if (!font) GTEST_SKIP() << error;
    }
    // Queues the key and runs one frame to have it handled. The name must be one keyFromName
    // knows, as its result is dereferenced unchecked.
    void key(screencheck::GameDriver& d, const char* name) {
        d.input().queueKey(*platform::keyFromName(name));
        d.h.frame();
    }
    // The colour at `p` with `piece` shown, and with it hidden.
    std::pair<platform::Color, platform::Color> shownAndHidden(screencheck::GameDriver& d, platform::GameObject& piece,
                                                               platform::Vec2 p) {
        // No game frame runs between the two drawings, so time and animation stand still and the
        // piece (with its children) is all that differs.
        platform::OffscreenBackend out(750, 1334, font.get());
        const platform::Color shown = at(out.draw(d.h.world()), p);
        // Saved before the piece is hidden, so the picture shows it. The variable names a
        // directory; a later piece with the same name and language overwrites the file.
        if (const char* dir = std::getenv("TAVORO_SAVE_PIXELS")) // for a person to look at
            out.save(std::string(dir) + "/" + piece.name() + "_" + d.setup().lang + ".png");
        piece.setActive(false);
        const platform::Color hidden = at(out.draw(d.h.world()), p);
        // Shown again because the tests go on with the same game. This is done whatever the state
        // before, so callers pass a piece that is already showing.
        piece.setActive(true);
        return {shown, hidden};
    }
    std::unique_ptr<platform::Font> font;
};

TEST_F(KeyboardPixels, TheFocusRingIsDrawnInItsBlueRoundTheFocusedControl) {
    screencheck::GameDriver d({"en", 750, 1334});
    stateNamed("level menu top").reach(d);
    key(d, "tab");
    key(d, "tab"); // the first level's entry
    platform::KeyFocus& focus = platform::KeyFocus::of(d.h.world());
    ASSERT_TRUE(focus.focused() && focus.ring());
    const Box ring = boxOf(*focus.ring());
    // Half the ring's width below its top edge, at mid-length: the middle of the top bar. The
    // box's own centre would fall on the control inside the ring.
    const platform::Vec2 topBar{(ring.x0 + ring.x1) / 2, ring.y1 - platform::KeyFocus::kRingWidth / 2};
    auto [shown, hidden] = shownAndHidden(d, *focus.ring(), topBar);
    // Two separate claims: the pixel has the focus colour, and it has it because of the ring,
    // since hiding the ring changes it clearly.
    EXPECT_LT(distance(shown, scene::kFocus), 0.15f) << "the ring's own blue";
    EXPECT_GT(distance(shown, hidden), 0.3f);
}

TEST_F(KeyboardPixels, TheCursorTheLineGuidesAndTheDragsLengthShowOnTheBoard) {
    screencheck::GameDriver d({"ja", 1920, 1080});
    stateNamed("board 10x10").reach(d);
    TavoroField& f = d.field();
    BoardCursor& cursor = *f.gameObject().getComponent<BoardCursor>();
    key(d, "down"); // shows the cursor on the top-left cell, with its guides
    d.h.frame();
    ASSERT_TRUE(cursor.cursorRing());
    const Box cell = boxOf(f.cells(f.height - 1, 0)->gameObject());
    {
        SCOPED_TRACE("the cursor's ring, inside its cell");
        // Two units in from the cell's left edge at mid-height, so the point lies on the ring's
        // left side and not in the open middle.
        auto [shown, hidden] = shownAndHidden(d, *cursor.cursorRing(), {cell.x0 + 2, (cell.y0 + cell.y1) / 2});
        EXPECT_LT(distance(shown, scene::kFocus), 0.15f);
        EXPECT_GT(distance(shown, hidden), 0.3f);
    }
    {
        SCOPED_TRACE("the row guide over the far end of the cursor's row");
        const Box far = boxOf(f.cells(f.height - 1, f.width - 1)->gameObject());
        // The cursor is in column 0, so a tint in the last column shows that the guide spans the
        // whole row.
        auto [shown, hidden] = shownAndHidden(d, *cursor.rowGuide, {(far.x0 + far.x1) / 2, (far.y0 + far.y1) / 2});
        EXPECT_GT(distance(shown, hidden), 0.05f) << "tinted";
        // Blue minus red is compared with the same pixel untinted, so the check does not depend on
        // the colour underneath. If that pixel is an even grey, blue must exceed red by more than
        // 0.02.
        EXPECT_GT(shown.b - shown.r, hidden.b - hidden.r + 0.02f) << "towards blue";
    }
    // a drag along a run of the answer: the guides follow it and its length shows
    int row = -1, from = 0;
    // Takes the first three filled cells side by side whose first cell is unmarked. On a board 10
    // wide, c runs from 0 to 7 so that c + 2 stays inside; `row < 0` ends the outer loop once the
    // inner one breaks.
    for (int r = 0; r < f.height && row < 0; ++r)
        for (int c = 0; c + 2 < f.width; ++c)
            if (f.answer.isFilled(r, c) && f.answer.isFilled(r, c + 1) && f.answer.isFilled(r, c + 2) &&
                f.cells(r, c)->state() == CS::None) {
                row = r, from = c;
                break;
            }
    ASSERT_GE(row, 0) << "the frog has a run of three";
    // Press and move get a frame each, and the pointer is held until the release at the end, so
    // the label and guides are sampled in mid-drag. Columns from to from + 2 make a span of 3.
    d.input().queuePressOn(f.cells(row, from)->gameObject());
    d.h.frame();
    d.input().queueMoveOn(f.cells(row, from + 2)->gameObject());
    d.h.frame();
    d.h.frame();
    ASSERT_EQ(cursor.guidedSpan(), 3);
    {
        SCOPED_TRACE("the drag's length");
        const Box span = boxOf(*cursor.spanLabel);
        auto [shown, hidden] = shownAndHidden(d, *cursor.spanLabel, {(span.x0 + span.x1) / 2, span.y0 + 6});
        EXPECT_GT(distance(shown, hidden), 0.3f);
    }
    {
        SCOPED_TRACE("the column guide over the top of the dragged-to column");
        const Box top = boxOf(f.cells(f.height - 1, from + 2)->gameObject());
        // Row height - 1 is the top one. If the run was found there, the drag has already painted
        // this cell, and the guide's tint is not checked on a painted cell.
        if (f.cells(f.height - 1, from + 2)->state() == CS::None) {
            auto [shown, hidden] = shownAndHidden(d, *cursor.columnGuide, {top.x0 + 4, (top.y0 + top.y1) / 2});
            EXPECT_GT(distance(shown, hidden), 0.05f);
        }
    }
    // Ends the drag only after the last sample.
    d.input().queueReleaseOn(f.cells(row, from + 2)->gameObject());
    d.h.frame();
}

TEST_F(KeyboardPixels, TheClueAWrongMarkBrokeFlashesRedBesideTheCell) {
    for (const screencheck::Setup& setup : {screencheck::Setup{"en", 750, 1334}, screencheck::Setup{"ja", 1920, 1080}}) {
        SCOPED_TRACE(setup.name());
        screencheck::GameDriver d(setup);
        stateNamed("board 10x10").reach(d);
        d.h.run(0.6);
        TavoroField& f = d.field();
        // the first cell the answer leaves empty whose row alone rules a fill out
        int row = -1, col = -1;
        // Read once, before any tap: the search below marks nothing, so the copy stays true
        // throughout.
        const Grid<CS> marks = f.marks();
        for (int r = 0; r < f.height && row < 0; ++r)
            for (int c = 0; c < f.width; ++c)
                if (!f.answer.isFilled(r, c) && f.cells(r, c)->state() == CS::None &&
                    wrongMarkLine(rowOf(marks, r), f.hRowCounters[size_t(r)]->theValue, c, columnOf(marks, c),
                                  f.vRowCounters[size_t(c)]->theValue, r, CS::Yes) == WrongMarkLine::Row) {
                    row = r, col = c;
                    break;
                }
        ASSERT_GE(row, 0);
        d.tapCell(row, col);
        d.h.run(0.5); // the flash at its strongest
        RowNumberCounter& strip = *f.hRowCounters[size_t(row)];
        // The cell was chosen so that its row alone rules the fill out, which is why the row's
        // strip must flash and the column's must not.
        ASSERT_TRUE(strip.errorShowing());
        EXPECT_FALSE(f.vRowCounters[size_t(col)]->errorShowing());
        const Box b = boxOf(strip.errorImage->gameObject());
        // between the strip's numbers and the board: the flash's own colour shows
        const Box cell = boxOf(f.cells(row, 0)->gameObject());
        // Six units left of the row's first cell, clear of the clue numbers, whose ink would hide
        // the flash's colour.
        auto [shown, hidden] = shownAndHidden(d, strip.errorImage->gameObject(), {cell.x0 - 6, (b.y0 + b.y1) / 2});
        // Measures the shift towards red, not an exact colour. If red exceeds blue by 0.05 with
        // the flash hidden, it must do so by more than 0.15 with it shown.
        EXPECT_GT(shown.r - shown.b, hidden.r - hidden.b + 0.1f) << "redder: " << b.str();
    }
}

TEST_F(KeyboardPixels, TheLessonsKeyCapsAreDrawnBesideTheirHands) {
    for (const char* lang : {"en", "ja"}) {
        SCOPED_TRACE(lang);
        screencheck::GameDriver d({lang, 750, 1334});
        stateNamed("lesson step 2").reach(d);
        int seen = 0;
        for (platform::GameObject* hand : d.g.tutorial.pointers) {
            if (!hand->activeInHierarchy()) continue;
            // Dereferenced unchecked: a showing hand must have a child of this name.
            platform::GameObject& cap = *hand->findChild("KeyCap");
            const Box b = boxOf(cap);
            EXPECT_GT(b.x0, boxOf(*hand).x0) << "to the hand's right";
            auto [shown, hidden] = shownAndHidden(d, cap, {(b.x0 + b.x1) / 2, b.y1 - 6});
            EXPECT_GT(distance(shown, hidden), 0.1f) << "drawn at " << b.str();
            ++seen;
        }
        // Hidden hands are skipped above, so without this count the test would pass with no hand
        // showing at all.
        EXPECT_EQ(seen, 1);
    }
}

} // namespace
