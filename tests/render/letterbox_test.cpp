// The design canvas fitted into windows of other shapes, and points mapped both ways.
#include "platform/render/Letterbox.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Letterbox, FitsAndMapsBothWays) {
    struct Case {
        const char* name;
        float w, h;
        float scale;
        Vec2 offset;
    };
    // The scale is the smaller of w / 750 and h / 1334, and the spare length is split evenly. For
    // 1000 x 667 that is 0.5, the canvas is 375 wide, and each bar is (1000 - 375) / 2 = 312.5.
    const Case cases[] = {
        {"same size", 750, 1334, 1, {0, 0}},
        {"half size", 375, 667, 0.5f, {0, 0}},
        {"wide window: bars left and right", 1000, 667, 0.5f, {312.5f, 0}},
        {"tall window: bars above and below", 375, 1000, 0.5f, {0, 166.5f}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Letterbox l = Letterbox::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(l.scale, c.scale);
        EXPECT_NEAR(l.offset.x, c.offset.x, 1e-3);
        EXPECT_NEAR(l.offset.y, c.offset.y, 1e-3);
        // The canvas corners: top-left is (0, 1334) in canvas points.
        Vec2 tl = l.canvasToWindow({0, kCanvasHeight});
        // Window y grows downwards while canvas y grows upwards, so the canvas's top edge lands on
        // the offset itself.
        EXPECT_NEAR(tl.x, c.offset.x, 1e-3);
        EXPECT_NEAR(tl.y, c.offset.y, 1e-3);
        Vec2 br = l.canvasToWindow({kCanvasWidth, 0});
        EXPECT_NEAR(br.x, c.offset.x + 750 * c.scale, 1e-3);
        EXPECT_NEAR(br.y, c.offset.y + 1334 * c.scale, 1e-3);
        // Points off the centre are included because (375, 667) alone would come back right even
        // if both mappings were mirrored.
        for (Vec2 p : {Vec2{0, 0}, Vec2{375, 667}, Vec2{12.5f, 1300}, Vec2{749, 3}}) {
            Vec2 back = l.windowToCanvas(l.canvasToWindow(p));
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
        EXPECT_TRUE(l.insideCanvas({c.w / 2, c.h / 2}));
    }
}

// At scale 0.5 the canvas covers window x from 312.5 to 687.5, so 100 and 900 fall on the bars.
TEST(Letterbox, PointsOnTheBarsAreOutsideTheCanvas) {
    Letterbox l = Letterbox::fit(1000, 667);
    EXPECT_FALSE(l.insideCanvas({100, 300}));
    EXPECT_FALSE(l.insideCanvas({900, 300}));
    EXPECT_TRUE(l.insideCanvas({500, 300}));
    Vec2 c = l.windowToCanvas({312.5f, 0});
    EXPECT_NEAR(c.x, 0, 1e-3);
    EXPECT_NEAR(c.y, 1334, 1e-3);
}

// The height may take 90% of the screen's, with one unit of slack. On a screen 150 high that would
// be 135, so there the minimum height wins and the window is taller than the screen.
TEST(Letterbox, WindowOpensAtACanvasShapedSizeThatFitsTheScreen) {
    Vec2 s = initialWindowSize(1920, 1080);
    EXPECT_LE(s.y, 1080 * 0.9f + 1);
    EXPECT_NEAR(s.x / s.y, 750.f / 1334.f, 0.01f);
    Vec2 big = initialWindowSize(3840, 2160);
    EXPECT_LE(big.y, 2160 * 0.9f + 1);
    Vec2 tiny = initialWindowSize(200, 150);
    EXPECT_GE(tiny.y, 299);
}
