// The clue strips of the built game hold the longest clue a line can have (five
// numbers on a 10-wide line, three on a 5-wide one), rows and columns: every number
// shows, inside its strip and the canvas, apart from its neighbours, and large
// enough to read.
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include "board/RowNumberCounter.h"

#include <gtest/gtest.h>

namespace {

constexpr float kReadable = 20; // design units: the smallest clue number a player reads at a glance

using screencheck::openFont;

struct Case {
    const char* name;
    std::function<void(screencheck::GameDriver&)> open;
    size_t longest; // the most numbers in one of its lines
};

TEST(ClueStrips, TheLongestCluesFitTheirStripsAndTheCanvas) {
    std::string error;
    auto font = openFont(&error);
    if (!font) GTEST_SKIP() << error;
    const Case cases[] = {
        {"the first level with a five-number row", [](screencheck::GameDriver& d) { d.openFiveNumberRow(); }, 5},
        {"10 x 10 checkerboard", [](screencheck::GameDriver& d) { d.startOnMenu(), d.openLevel(screencheck::busiestLevel(10)); }, 5},
        {"5 x 5 checkerboard", [](screencheck::GameDriver& d) { d.startOnMenu(), d.openLevel(screencheck::busiestLevel(5)); }, 3},
    };
    for (const Case& c : cases)
        for (const char* lang : {"ja", "en"}) {
            SCOPED_TRACE(std::string(c.name) + " " + lang);
            screencheck::GameDriver d({lang, 750, 1334});
            c.open(d);
            // Every clue number the strips hold is drawn.
            size_t most = 0;
            std::map<const platform::GameObject*, std::vector<screencheck::Piece>> byStrip;
            const platform::DrawList list = platform::collectDrawList(d.h.world().root());
            for (const screencheck::Piece& p : screencheck::placePieces(list, *font)) {
                if (p.command->kind != platform::DrawCommand::Kind::Text || !p.source) continue;
                const platform::GameObject* strip = p.source->parent() ? p.source->parent()->parent() : nullptr;
                if (strip && strip->getComponent<RowNumberCounter>()) byStrip[strip].push_back(p);
            }
            const TavoroField& f = d.field();
            ASSERT_EQ(byStrip.size(), f.hRowCounters.size() + f.vRowCounters.size()) << "a strip draws no number";
            for (const auto& [strip, labels] : byStrip) {
                SCOPED_TRACE(strip->path());
                most = std::max(most, labels.size());
                const screencheck::Box area = screencheck::detail::rectOf(*strip);
                for (size_t i = 0; i < labels.size(); ++i) {
                    const screencheck::Piece& p = labels[i];
                    const std::string text = p.command->runs.empty() ? "" : p.command->runs.front().text;
                    EXPECT_TRUE(screencheck::canvasBox().covers(p.shown)) << text << " off the canvas: " << p.shown.str();
                    EXPECT_TRUE(area.covers(p.whole)) << text << " " << p.whole.str() << " outside its strip " << area.str();
                    const float size = p.command->runs.front().size * std::sqrt(std::fabs(p.command->toCanvas.determinant()));
                    EXPECT_GE(size, kReadable) << text << " shrunk to " << size;
                    for (size_t j = i + 1; j < labels.size(); ++j)
                        EXPECT_FALSE(p.whole.overlaps(labels[j].whole)) << text << " runs into its neighbour";
                }
            }
            EXPECT_EQ(most, c.longest) << "the busiest line shows all its numbers";
        }
}

} // namespace

namespace {

// The grid and its clue bands keep clear of both canvas edges, the 620-wide 5 x 5
// grid as well as the 10 x 10 one.
TEST(BoardPlace, TheGridKeepsAMarginFromTheCanvasEdges) {
    constexpr float kMargin = 15; // design units between the grid's frame and the right edge
    struct Case {
        const char* name;
        int level, solved;
    };
    for (const Case& c : {Case{"5 x 5", 2, 20}, Case{"10 x 10", 38, 40}}) {
        SCOPED_TRACE(c.name);
        screencheck::GameDriver d({"en", 750, 1334});
        d.startOnMenu(c.solved);
        d.openLevel(c.level);
        const TavoroField& f = d.field();
        float right = 0, left = 1e9f;
        for (int r = 0; r < f.height; ++r)
            for (int col = 0; col < f.width; ++col) {
                const screencheck::Box b = screencheck::detail::rectOf(f.cells(r, col)->gameObject());
                right = std::max(right, b.x1);
            }
        for (const RowNumberCounter* strip : f.hRowCounters)
            left = std::min(left, screencheck::detail::rectOf(strip->gameObject()).x0);
        EXPECT_LE(right, screencheck::kCanvasW - kMargin) << "the grid's right edge";
        EXPECT_GE(left, 0) << "the row clues' left edge";
    }
}

} // namespace
