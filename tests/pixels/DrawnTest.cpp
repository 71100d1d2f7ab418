// What only shows when drawn, checked on the pixels of an offscreen render of the
// built game: the longest clues drawn whole inside the canvas, and the lesson's
// highlight bars and pointers visible where they stand.
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include "board/RowNumberCounter.h"
#include "platform/render/Font.h"
#include "platform/render/OffscreenBackend.h"
#include "scene/TutorialView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using screencheck::Box;

using screencheck::openFont;

using screencheck::stateNamed;

using screencheck::boxOf;

float luminance(platform::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The pixel at canvas point (x, y), y up.
platform::Color at(const platform::Surface& s, float x, float y) {
    return s.at(int(std::floor(x)), int(std::floor(screencheck::kCanvasH - y)));
}

// Separate marks of ink inside `band`, met going along x (or, with `alongY`, down from
// the band's top): a run of pixel lines holding ink, split by at least two lines of
// none. Ink is a pixel much darker than `paper`. `first` is where the first mark starts.
int inkMarks(const platform::Surface& s, Box band, float paper, bool alongY, float* first) {
    int marks = 0, blank = 2;
    const int from = int(alongY ? band.y1 : band.x0), to = int(alongY ? band.y0 : band.x1);
    const int step = alongY ? -1 : 1;
    for (int i = from; alongY ? i > to : i < to; i += step) {
        bool ink = false;
        const int a = int(alongY ? band.x0 : band.y0), b = int(alongY ? band.x1 : band.y1);
        for (int j = a; j < b && !ink; ++j) {
            const platform::Color c = alongY ? at(s, float(j), float(i)) : at(s, float(i), float(j));
            ink = luminance(c) < paper - 0.3f;
        }
        if (ink && blank >= 2) {
            if (marks == 0 && first) *first = float(i);
            ++marks;
        }
        blank = ink ? 0 : blank + 1;
    }
    return marks;
}

class DrawnPixels : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        font = openFont(&error);
        if (!font) GTEST_SKIP() << error;
    }
    std::unique_ptr<platform::Font> font;
};

// A checkerboard has five numbers in every row and column: the most a 10-wide line can
// hold. Every one of them is drawn, apart from its neighbours, and none runs off the
// canvas, in a portrait and in a landscape window.
TEST_F(DrawnPixels, TheLongestCluesAreDrawnWholeInsideTheCanvas) {
    for (const screencheck::Setup& setup : {screencheck::Setup{"en", 750, 1334}, screencheck::Setup{"ja", 1920, 1080}}) {
        SCOPED_TRACE(setup.name());
        screencheck::GameDriver d(setup);
        stateNamed("board busiest clues 10x10").reach(d);
        platform::OffscreenBackend out(750, 1334, font.get());
        const platform::Surface& s = out.draw(d.h.world());
        TavoroField& f = *d.g.field;
        const Box topLeft = boxOf(f.cells(f.height - 1, 0)->gameObject());
        // The paper the numbers stand on: the canvas's left edge beside the top row.
        const float paper = luminance(at(s, 1, (topLeft.y0 + topLeft.y1) / 2));
        ASSERT_GT(paper, 0.6f) << "the strips stand on a light paper";
        if (std::getenv("TAVORO_SAVE_PIXELS")) out.save("/tmp/busiest_" + setup.lang + ".png");
        for (int r = 0; r < f.height; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const Box cell = boxOf(f.cells(r, 0)->gameObject());
            const Box band{0, cell.y0 + 3, topLeft.x0 - 3, cell.y1 - 3};
            float first = -1;
            EXPECT_EQ(inkMarks(s, band, paper, false, &first), int(f.hRowCounters[size_t(r)]->theValue.size()));
            EXPECT_GE(first, 1.f) << "the first number starts inside the canvas";
        }
        for (int c = 0; c < f.width; ++c) {
            SCOPED_TRACE("column " + std::to_string(c));
            const Box cell = boxOf(f.cells(f.height - 1, c)->gameObject());
            // up from the grid to the top of the column's own strip
            const Box strip = boxOf(f.vRowCounters[size_t(c)]->gameObject());
            const Box band{cell.x0 + 3, topLeft.y1 + 3, cell.x1 - 3, std::min(strip.y1, screencheck::kCanvasH)};
            float first = -1;
            EXPECT_EQ(inkMarks(s, band, paper, true, &first), int(f.vRowCounters[size_t(c)]->theValue.size()));
        }
    }
}

// Each highlight bar and pointer the lesson shows changes the pixels under its centre:
// nothing is drawn over it and it is not drawn invisible.
TEST_F(DrawnPixels, TheLessonsBarsAndPointersShowWhereTheyStand) {
    int seen = 0;
    for (int step : {2, 4, 6, 8, 11}) {
        SCOPED_TRACE("lesson step " + std::to_string(step));
        screencheck::GameDriver d({"en", 750, 1334});
        stateNamed("lesson step " + std::to_string(step)).reach(d);
        platform::OffscreenBackend out(750, 1334, font.get());
        std::vector<platform::GameObject*> pieces = d.g.tutorial.bars;
        pieces.insert(pieces.end(), d.g.tutorial.pointers.begin(), d.g.tutorial.pointers.end());
        for (platform::GameObject* piece : pieces) {
            if (!piece || !piece->activeInHierarchy()) continue;
            SCOPED_TRACE(piece->name());
            const Box b = boxOf(*piece);
            const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
            ASSERT_TRUE(screencheck::canvasBox().covers({cx, cy, cx, cy})) << "centre " << b.str();
            auto sample = [&] {
                const platform::Surface& s = out.draw(d.h.world());
                std::vector<platform::Color> px;
                for (float dx : {-4.f, 0.f, 4.f})
                    for (float dy : {-4.f, 0.f, 4.f})
                        px.push_back(at(s, cx + dx, cy + dy));
                return px;
            };
            const auto shown = sample();
            piece->setActive(false);
            const auto hidden = sample();
            piece->setActive(true);
            float change = 0;
            for (size_t i = 0; i < shown.size(); ++i)
                change = std::max(change, std::abs(luminance(shown[i]) - luminance(hidden[i])) +
                                              std::abs(shown[i].r - hidden[i].r) + std::abs(shown[i].b - hidden[i].b));
            EXPECT_GT(change, 0.1f) << "drawn at " << b.str() << " but not seen";
            ++seen;
        }
    }
    EXPECT_GE(seen, 5) << "the lesson's steps show bars and pointers";
}

} // namespace
