// What the window shows after redrawing only what changed (several rectangles, over
// the kept background copy) is exactly what a full redraw draws: on the museum's
// busiest frames (ten visitors walking, a 200-piece coin burst flying) and on a board
// being painted. And pictures read from the assets are decoded only when drawn, let
// go once their texture is made, and come back the same when asked for again.
#include "museum/CoinEffect.h"
#include "museum/CoinSystemMuseum.h"
#include "museum/TavoroMuseum.h"
#include "museum/Visiter.h"
#include "platform/engine/Harness.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Png.h"
#include "platform/resources/Resources.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/views/View.h"
#include "save/TavoroSaveManager.h"
#include "scene/BoardView.h"
#include "scene/GameView.h"
#include "scene/MuseumView.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

using namespace platform;

namespace {

Font* testFont() {
    static std::unique_ptr<Font> f = [] {
        auto path = findFont(defaultFontDirs());
        return path ? Font::open(*path) : nullptr;
    }();
    return f.get();
}

// Steps the world a frame at a time; after each, the window's renderer brings its
// surface up to date and a fresh renderer draws the frame whole. Returns how many
// frames were compared and counts those the window redrew only in part.
struct Comparison {
    int frames = 0, partial = 0, differing = 0, overBackground = 0;
};

Comparison compareFrames(HeadlessWorld& h, int frames, int w, int hgt, const std::function<void(int)>& beforeFrame) {
    Renderer window(testFont()), whole(testFont());
    whole.setSkipPaintedOver(false); // every pixel of every command drawn
    Surface shown(w, hgt), full(w, hgt);
    Letterbox box = Letterbox::fit(float(w), float(hgt));
    window.update(collectDrawList(h->root()), shown, box);
    Comparison c;
    for (int i = 0; i < frames; ++i) {
        beforeFrame(i);
        h.frame();
        DrawList list = collectDrawList(h->root());
        PixelRect changed = window.update(list, shown, box);
        whole.render(list, full, box);
        ++c.frames;
        long long redrawn = 0;
        for (auto& r : window.updatedRegions()) redrawn += (long long)(r.x1 - r.x0) * (r.y1 - r.y0);
        if (!changed.empty() && redrawn < (long long)w * hgt) ++c.partial;
        if (!changed.empty() && window.backgroundCommands() > 0) ++c.overBackground;
        if (shown.bytes() != full.bytes()) {
            ++c.differing;
            if (c.differing == 1) {
                for (int y = 0; y < hgt; ++y)
                    for (int x = 0; x < w; ++x)
                        if (std::memcmp(shown.row(y) + x * 4, full.row(y) + x * 4, 4) != 0) {
                            ADD_FAILURE() << "frame " << i << ": first differing pixel at " << x << "," << y;
                            y = hgt;
                            break;
                        }
            }
        }
    }
    return c;
}

TEST(Redraw, TheMuseumsBusiestFramesMatchAFullRedraw) {
    Services::reset();
    HeadlessWorld h;
    TavoroSaveManager::Init();
    TavoroSaveManager::SaveData().is_first_time = false;
    TavoroSaveManager::SaveData().past_daily_rewarded_day = "2026/01/01"; // today's dialog was seen
    scene::GameScene game = scene::buildGame(h.world());
    scene::MuseumScene m = scene::buildMuseumView(h.world());
    h.frame();
    m.view->show(false);
    ASSERT_TRUE(h.runUntil([&] { return !m.museum->initializing; }, 10));
    h.run(0.5);
    ASSERT_NE(m.museum->visiterTemplate, nullptr);
    while (m.museum->visiters.size() < 10) {
        auto& o = h->instantiate(*m.museum->visiterTemplate, m.museum->visiterRoot);
        if (auto* v = o.getComponent<Visiter>()) m.museum->visiters.push_back(v);
    }
    ASSERT_TRUE(m.coins && m.coins->coinEffect);
    CoinEffect& burst = *m.coins->coinEffect;
    // 750 x 1334, and a window size whose scale is not whole
    for (auto [w, hgt] : {std::pair{750, 1334}, std::pair{562, 1000}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        // Under the burst, the wall behind changes once: the kept background is stale then.
        std::vector<Image*> under = m.view->gameObject().getComponentsInChildren<Image>();
        ASSERT_FALSE(under.empty());
        Image& wall = *under.front();
        const Color was = wall.color();
        Comparison c = compareFrames(h, 40, w, hgt, [&](int i) {
            if (i == 0 || i == 30) burst.Emit(200, false); // a second burst over the first's end
            if (i == 20) wall.setColor(Color(0.8f, 0.7f, 0.9f, 1));
        });
        wall.setColor(was);
        EXPECT_EQ(c.differing, 0) << "of " << c.frames << " frames";
        EXPECT_GT(c.partial, 0) << "some frames redraw only part of the window";
        EXPECT_GT(c.overBackground, c.frames / 2) << "most frames start from the kept background";
    }
    Services::reset();
}

// A pixel an opaque coin drawn later lays whole is not drawn before it, and the frame
// is the same as with every pixel drawn: coins piled on a wall and a see-through
// picture, turned, shrunk, spun on their edge, one inside a clip that cuts through it,
// one tinted see-through (it hides nothing), at a few window sizes.
TEST(Redraw, PixelsAnOpaqueCoinPaintsOverLaterAreLeftOut) {
    auto coin = std::make_shared<const Picture>(testpictures::coinPicture());
    auto wall = std::make_shared<Picture>(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            wall->setPixel(x, y, Color(float(x) / 24, float(y) / 24, (x + y) % 3 ? 0.2f : 0.9f, 1));
    auto glass = std::make_shared<Picture>(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            glass->setPixel(x, y, Color(0.9f, 0.3f, float(x % 5) / 5, 0.4f + float(y) / 60));
    const float W = 300, H = 240; // the canvas
    DrawList list;
    auto quad = [&](std::shared_ptr<const Picture> p, Affine2 at, Rect local, Color tint = Color::white()) {
        DrawCommand c;
        c.picture = std::move(p), c.toCanvas = at, c.local = local, c.color = tint;
        list.commands.push_back(c);
    };
    auto clip = [&](Rect r) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::PushClip, c.local = r;
        list.commands.push_back(c);
    };
    auto unclip = [&] {
        DrawCommand c;
        c.kind = DrawCommand::Kind::PopClip;
        list.commands.push_back(c);
    };
    // A coin of 32 units at (x, y), turned, scaled and flattened.
    auto coinAt = [&](float x, float y, float degrees, float scale, float flatten,
                      Color tint = Color::white()) {
        quad(coin,
             Affine2::translate({x, y}) * Affine2::rotateDegrees(degrees) *
                 Affine2::scale({scale, scale * flatten}) * Affine2::translate({-16, -16}),
             {0, 0, 32, 32}, tint);
    };
    quad(wall, {}, {0, 0, W, H});
    quad(glass, {}, {60, 40, 170, 120});
    for (int i = 0; i < 40; ++i)
        coinAt(40 + float((i * 37) % 220), 30 + float((i * 53) % 180), float(i * 29 % 360),
               1.5f + float(i % 4) * 0.6f, i % 5 == 0 ? 0.35f : 1);
    quad(glass, {}, {100, 90, 120, 100});              // see-through over the pile, under more coins
    coinAt(150, 120, 200, 4, 1, Color(1, 1, 1, 0.7f)); // see-through: hides nothing
    clip({120, 60, 50, 70});                           // cuts through the next coin
    coinAt(140, 100, 15, 4.5f, 1);
    unclip();
    for (int i = 0; i < 15; ++i)
        coinAt(30 + float(i * 17), 60 + float((i * 41) % 120), float(i * 47), 2.5f, 1);
    for (auto [w, h] : {std::pair{300, 240}, std::pair{450, 360}, std::pair{233, 200}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Letterbox box = Letterbox::fit(float(w), float(h), {W, H});
        Renderer all(nullptr), skipping(nullptr);
        all.setSkipPaintedOver(false);
        Surface a(w, h), b(w, h);
        all.render(list, a, box);
        skipping.render(list, b, box);
        ASSERT_EQ(a.bytes(), b.bytes());
        EXPECT_LT(skipping.pixelsTouched(), all.pixelsTouched() * 9 / 10)
            << "the pile's hidden pixels are left out";
    }
}

TEST(Redraw, APaintedBoardMatchesAFullRedraw) {
    HeadlessWorld h;
    TavoroSaveManager::Init();
    scene::buildBoardView(h.world());
    ASSERT_TRUE(scene::openLevel(h.world(), 45));
    h.run(2);
    auto& input = EventSystem::of(h.world());
    // The taps paint cells far apart (several rectangles in one frame) and a drag
    // paints along a row; marks fade in, clue strips change.
    Comparison c = compareFrames(h, 90, 562, 1000, [&](int i) {
        if (i == 5) input.queueTap({200, 380}), input.queueTap({560, 800});
        if (i == 30) input.queueDrag({200, 560}, {520, 560}, 6);
        if (i == 60) input.queueTap({380, 700});
    });
    EXPECT_EQ(c.differing, 0) << "of " << c.frames << " frames";
    EXPECT_GT(c.partial, 0);
}

// A small screen with an opaque background and a marker that changes colour each
// frame beside an edge of the canvas: at window sizes whose letterbox edges fall
// between pixels, the region redrawn there takes in the canvas' partly covered edge.
TEST(Redraw, ChangesAtTheCanvasEdgesMatchAFullRedraw) {
    struct Case {
        const char* name;
        int w, h;
        Vec2 at; // the marker's centre on the canvas
    };
    const Case cases[] = {
        {"whole scale, left edge", 750, 1334, {4, 600}},
        {"bars at the sides, left edge", 601, 1000, {3, 600}},
        {"bars at the sides, right edge", 601, 1000, {746, 300}},
        {"bars above and below, top edge", 562, 1100, {300, 1330}},
        {"bars above and below, bottom corner", 562, 1100, {3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld h;
        auto& bg = h->createObject("Background");
        bg.rect().sizeDelta = {750, 1334};
        bg.setPosition({375, 667});
        bg.addComponent<Image>(Color::hex(0x3A6EA5));
        auto& marker = h->createObject("Marker");
        marker.rect().sizeDelta = {10, 10};
        marker.setPosition(c.at);
        Image& img = marker.addComponent<Image>(Color::white());
        Comparison r = compareFrames(h, 4, c.w, c.h, [&](int i) { img.setColor(i % 2 ? Color(1, 0.5f, 0, 1) : Color(0.2f, 1, 0.4f, 0.6f)); });
        EXPECT_EQ(r.differing, 0);
        EXPECT_EQ(r.partial, r.frames);
    }
}

TEST(PictureRelease, APictureLetGoAfterDrawingComesBackTheSame) {
    HeadlessWorld h;
    auto dir = h.dataDir() / "assets";
    std::filesystem::create_directories(dir / "ui");
    Picture original(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) original.setPixel(x, y, Color(float(x) / 5, float(y) / 3, 0.5f, x == 0 ? 0.5f : 1));
    ASSERT_TRUE(writePng(original, dir / "ui/sample.png"));
    Resources res(dir, h->log());

    auto pic = res.picture("ui/sample");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width, 6);
    EXPECT_EQ(pic->height, 4);
    EXPECT_FALSE(pic->resident()) << "not decoded before it is needed";

    auto& o = h->createObject("o");
    o.rect().sizeDelta = {60, 40};
    o.setPosition({100, 100});
    o.addComponent<Image>().setPicture(pic);
    Renderer r(nullptr);
    Surface first(750, 1334), again(750, 1334);
    r.render(collectDrawList(h->root()), first, Letterbox::fit(750, 1334));
    EXPECT_FALSE(pic->resident()) << "let go once its texture is made";

    EXPECT_EQ(res.picture("ui/sample.png"), pic) << "asked for again: the same picture";
    EXPECT_EQ(pic->pixels(), original.rgba) << "its pixels decode again, unchanged";
    EXPECT_EQ(pic->pixel(0, 0), original.pixel(0, 0));
    Renderer fresh(nullptr);
    fresh.render(collectDrawList(h->root()), again, Letterbox::fit(750, 1334));
    EXPECT_EQ(first.bytes(), again.bytes()) << "and draw the same";

    // A picture made in memory has nothing to decode again from: it keeps its pixels.
    res.addPicture("ui/made", original);
    auto made = res.picture("ui/made");
    made->release();
    EXPECT_EQ(made->pixels(), original.rgba);
}

} // namespace
