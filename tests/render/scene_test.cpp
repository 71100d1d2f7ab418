// The offscreen back end draws a small fixed scene of objects, checked at known pixels.
#include "platform/engine/Harness.h"
#include "platform/render/DrawList.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureRenderer.h"
#include "platform/ui/WorldTransform.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/resources/Png.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// An object centred at canvas point c (y up) with the given size.
GameObject& box(World& w, const char* name, Vec2 c, Vec2 size, GameObject* parent = nullptr) {
    // The centre c is a canvas point even when a parent is given: tests place a child at its
    // parent's own coordinates and then find it at that same spot. The object is returned by
    // reference so that a component can be chained straight onto it.
    GameObject& o = w.createObject(name, parent);
    o.rect().sizeDelta = size;
    o.setPosition(c);
    return o;
}

// Canvas point (y up) to the offscreen picture's pixel at scale 1.
Color at(const Surface& s, float x, float y) { return s.at(int(x), int(kCanvasHeight - y)); }

// GoogleTest builds a new fixture for every test, so each starts with its own world and back end,
// and no objects carry over.
class SceneTest : public ::testing::Test {
  protected:
    HeadlessWorld h;
    // Bound to the world inside h, so h has to stay declared before it: members are initialised in
    // declaration order.
    World& w = h.world();
    OffscreenBackend out{750, 1334, nullptr};
    // White has all channels at 1. The tests lean on this: where the drawn colour has no red, a
    // red value near 1 means that background shows through.
    SceneTest() { out.renderer().setBackground(Color::white(), Color::black()); }
};

} // namespace

TEST_F(SceneTest, FilledRectangleAndAlphaBlending) {
    // The boxes span x 100 to 200 and 150 to 250, so the samples at 120, 180, 240 and 300 hit red
    // alone, the overlap, blue alone and bare background.
    box(w, "Red", {150, 1150}, {100, 100}).addComponent<Image>(Color(1, 0, 0, 1));
    box(w, "HalfBlue", {200, 1150}, {100, 100}).addComponent<Image>(Color(0, 0, 1, 0.5f));
    h.frame();
    const Surface& s = out.draw(w);
    Color red = at(s, 120, 1150), both = at(s, 180, 1150), blue = at(s, 240, 1150), none = at(s, 300, 1150);
    EXPECT_NEAR(red.r, 1, 0.01);
    EXPECT_NEAR(red.b, 0, 0.01);
    // Blue at alpha 0.5 over opaque red keeps half of each: (0.5, 0, 0.5).
    EXPECT_NEAR(both.r, 0.5, 0.01);
    EXPECT_NEAR(both.b, 0.5, 0.01);
    EXPECT_NEAR(blue.r, 0.5, 0.01); // half blue over white
    EXPECT_NEAR(blue.b, 1, 0.01);
    EXPECT_NEAR(none.g, 1, 0.01);
}

TEST_F(SceneTest, RotatedPictureCornerAndSmoothEdge) {
    auto pic = std::make_shared<Picture>();
    pic->width = pic->height = 4;
    pic->rgba.assign(4 * 4 * 4, 0);
    // Four bytes per pixel in the order red, green, blue, alpha. Every pixel gets the same opaque
    // green, so the result does not depend on which texel is sampled.
    for (size_t i = 0; i < pic->rgba.size(); i += 4) pic->rgba[i + 1] = 200, pic->rgba[i + 3] = 255;
    GameObject& o = box(w, "Turned", {375, 667}, {200, 200});
    o.rect().rotation = 45;
    o.addComponent<Image>().setPicture(pic);
    h.frame();
    const Surface& s = out.draw(w);
    float reach = 100 * 1.41421f; // centre to corner
    EXPECT_NEAR(at(s, 375, 667 + reach - 4).g, 200 / 255.f, 0.02);  // just inside the top corner
    EXPECT_NEAR(at(s, 375, 667 + reach + 4).r, 1, 0.01);            // beyond it: background
    // The turned square covers points whose horizontal and vertical distances from the centre add
    // up to at most about 141. Here they add up to 190, though the unturned square, reaching 100
    // each way, would have covered the point.
    EXPECT_NEAR(at(s, 375 + 95, 667 + 95).r, 1, 0.01);              // where the unturned corner was
    // On the slanted edge a pixel is partly covered: neither picture nor background.
    int partial = 0;
    // The middle of the upper right edge lies about 70.7 right of and above the centre. Stepping
    // diagonally crosses the edge at a right angle, and trying seven pixels avoids depending on
    // exactly which one it cuts.
    for (int d = -3; d <= 3; ++d) {
        Color c = at(s, 375 + 70.7f + float(d), 667 + 70.7f + float(d));
        partial += c.r > 0.05f && c.r < 0.95f;
    }
    EXPECT_GE(partial, 1);
}

TEST_F(SceneTest, ScrollViewportClipsItsContent) {
    GameObject& viewport = box(w, "Viewport", {375, 667}, {200, 100});
    viewport.addComponent<RectMask>();
    // The content spans 75 to 675 across and 367 to 967 up, so it would cover all five sample
    // points if nothing clipped it. The viewport leaves 275 to 475 by 617 to 717.
    GameObject& content = box(w, "Content", {375, 667}, {600, 600}, &viewport);
    content.addComponent<Image>(Color(0, 0.5f, 0, 1));
    h.frame();
    const Surface& s = out.draw(w);
    EXPECT_NEAR(at(s, 375, 667).g, 0.5, 0.01);        // inside the viewport
    EXPECT_NEAR(at(s, 470, 710).g, 0.5, 0.01);        // near its corner
    EXPECT_NEAR(at(s, 375, 667 + 80).r, 1, 0.01);     // above it: clipped
    EXPECT_NEAR(at(s, 375 + 150, 667).r, 1, 0.01);    // right of it: clipped
    EXPECT_NEAR(at(s, 375, 667 - 60).r, 1, 0.01);     // below it: clipped
}

TEST_F(SceneTest, ScrollViewWithoutAViewportClipsToItself) {
    GameObject& view = box(w, "Scroll", {375, 667}, {200, 100});
    GameObject& content = box(w, "Content", {375, 667}, {600, 600}, &view);
    content.addComponent<Image>(Color(0, 0.5f, 0, 1));
    // No RectMask is added here, so the clipping checked below has to come from the ScrollView's
    // own rectangle, whose top is at 717; the second sample is at 747.
    view.addComponent<ScrollView>().setContent(&content);
    h.frame();
    const Surface& s = out.draw(w);
    EXPECT_NEAR(at(s, 375, 667).g, 0.5, 0.01);
    EXPECT_NEAR(at(s, 375, 667 + 80).r, 1, 0.01);
}

TEST_F(SceneTest, InactiveObjectsAndGroupsAndOrder) {
    GameObject& hidden = box(w, "Hidden", {100, 100}, {50, 50});
    hidden.addComponent<Image>(Color::black());
    hidden.setActive(false);
    GameObject& group = box(w, "Group", {300, 100}, {50, 50});
    // The group has no image of its own. Its alpha has to reach the opaque black child, which then
    // blends to 0.5 over white.
    group.addComponent<CanvasGroup>().setAlpha(0.5f);
    box(w, "Child", {300, 100}, {50, 50}, &group).addComponent<Image>(Color::black());
    // Later siblings draw on top.
    box(w, "Under", {500, 100}, {50, 50}).addComponent<Image>(Color(1, 0, 0, 1));
    // Both boxes are opaque and cover the same area, so a reversed order would show pure red
    // instead of pure blue.
    box(w, "Over", {500, 100}, {50, 50}).addComponent<Image>(Color(0, 0, 1, 1));
    h.frame();
    const Surface& s = out.draw(w);
    EXPECT_NEAR(at(s, 100, 100).r, 1, 0.01);
    EXPECT_NEAR(at(s, 300, 100).r, 0.5, 0.01);
    EXPECT_NEAR(at(s, 500, 100).b, 1, 0.01);
    EXPECT_NEAR(at(s, 500, 100).r, 0, 0.01);
}

TEST_F(SceneTest, FingerprintChangesOnlyWhenTheFrameWould) {
    GameObject& o = box(w, "Box", {100, 100}, {50, 50});
    auto& img = o.addComponent<Image>(Color::black());
    h.frame();
    auto a = collectDrawList(w.root()).fingerprint();
    // Collecting twice without a change must give equal fingerprints, so collecting must not
    // itself alter what is hashed.
    EXPECT_EQ(a, collectDrawList(w.root()).fingerprint());
    img.setAlpha(0.5f);
    auto b = collectDrawList(w.root()).fingerprint();
    EXPECT_NE(a, b);
    // Compared with b rather than a, because the alpha change is still in force and would hide a
    // move that went unnoticed. No frame is run between the changes: collecting reads the objects
    // as they stand.
    o.rect().anchoredPosition.x += 1;
    EXPECT_NE(b, collectDrawList(w.root()).fingerprint());
}

TEST_F(SceneTest, SavedPngHoldsThePicture) {
    // Covers the whole canvas, so the file's very first pixel is red. Its zero green byte tells it
    // apart from the white background.
    box(w, "Red", {375, 667}, {750, 1334}).addComponent<Image>(Color(1, 0, 0, 1));
    h.frame();
    // The returned surface is ignored because save() writes what the back end holds from this
    // draw.
    out.draw(w);
    auto file = h.dataDir() / "shot.png";
    std::string error;
    ASSERT_TRUE(out.save(file, &error)) << error;
    auto back = readPng(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 750);
    EXPECT_EQ(back->height, 1334);
    EXPECT_EQ(back->rgba[0], 255);
    EXPECT_EQ(back->rgba[1], 0);
}

TEST_F(SceneTest, WorldPiecesStandAtTheirWorldPositionAndFlip) {
    // Left half red, right half blue.
    auto pic = std::make_shared<Picture>();
    pic->width = 2, pic->height = 1;
    pic->rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    struct Case {
        const char* name;
        bool flip;
        float leftRed;
    };
    const Case cases[] = {{"as drawn", false, 1}, {"flipped", true, 0}};
    // Pieces are centred at x 200 and 500. The checking loop restarts at 200 and steps the same
    // way, so both loops must visit the cases in the same order.
    float x = 200;
    for (auto& c : cases) {
        GameObject& o = w.createObject(c.name);
        o.rect().sizeDelta = {100, 50};
        o.addComponent<WorldTransform>(Vec3{x, 300, 0});
        auto& r = o.addComponent<PictureRenderer>();
        r.setPicture(pic);
        r.setFlipX(c.flip);
        x += 300;
    }
    h.frame();
    const Surface& s = out.draw(w);
    x = 200;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each piece reaches 50 either side of its centre, so 40 falls well inside one half, away
        // from the seam between the colours.
        EXPECT_NEAR(at(s, x - 40, 300).r, c.leftRed, 0.02);
        EXPECT_NEAR(at(s, x + 40, 300).r, 1 - c.leftRed, 0.02);
        EXPECT_NEAR(at(s, x, 300 + 40).g, 1, 0.01); // above the piece: background
        x += 300;
    }
}

TEST_F(SceneTest, DrawListPlacesObjectsExactlyAsTheEngineLaysThemOut) {
    // Nested objects with every kind of layout value.
    GameObject& a = box(w, "A", {300, 500}, {400, 300});
    a.rect().pivot = {0, 1};
    a.rect().rotation = 20;
    a.rect().scale = {1.5f, 0.8f, 1};
    GameObject& b = w.createObject("B", &a);
    b.rect().anchorMin = {0.1f, 0.2f}, b.rect().anchorMax = {0.9f, 0.6f};
    b.rect().sizeDelta = {-20, 10};
    b.rect().pivot = {0.3f, 0.7f};
    b.rect().anchoredPosition = {12, -7};
    GameObject& c = w.createObject("C", &b);
    c.rect().stretch();
    c.rect().rotation = -35;
    std::vector<GameObject*> objects = {&a, &b, &c};
    for (auto* o : objects) o->addComponent<Image>();
    h.frame();
    DrawList list = collectDrawList(w.root());
    // Each object has one Image and so yields one command, parent before child. The loop below
    // indexes both lists together and relies on this.
    ASSERT_EQ(list.commands.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(objects[i]->name());
        Affine2 want = objects[i]->localToCanvas(), got = list.commands[i].toCanvas;
        // The origin shows the translation alone; the second point also brings in rotation and
        // scale.
        for (auto [x, y] : {std::pair{0.f, 0.f}, std::pair{10.f, -30.f}}) {
            Vec2 p = want.apply({x, y}), q = got.apply({x, y});
            EXPECT_NEAR(p.x, q.x, 1e-3);
            EXPECT_NEAR(p.y, q.y, 1e-3);
        }
        EXPECT_EQ(list.commands[i].local, objects[i]->localRect());
    }
}

TEST_F(SceneTest, RedrawingOnlyWhatChangedGivesTheSamePixelsAsAFullRedraw) {
    std::vector<GameObject*> objs;
    for (int i = 0; i < 6; ++i) {
        GameObject& o = box(w, "O", {120 + 100.f * float(i), 600 + 40.f * float(i)}, {150, 150});
        // Boxes are 150 wide but 100 apart, and translucent, so neighbours blend. Redrawing a
        // changed area must therefore repeat everything beneath it, in order.
        o.addComponent<Image>(Color(0.15f * float(i), 0.5f, 1 - 0.15f * float(i), 0.7f));
        objs.push_back(&o);
    }
    GameObject& viewport = box(w, "Viewport", {375, 300}, {300, 120});
    viewport.addComponent<RectMask>();
    GameObject& content = box(w, "Content", {375, 300}, {200, 400}, &viewport);
    content.addComponent<Image>(Color(0.9f, 0.2f, 0.1f, 1));
    h.frame();
    Renderer incremental(nullptr);
    incremental.setBackground(Color::white(), Color::black());
    // Half the canvas size, so a move of 37 units becomes 18.5 pixels and edges fall between
    // pixels.
    Surface kept(375, 667);
    Letterbox lb = Letterbox::fit(375, 667);
    // The first update fills the surface and gives later ones a frame to compare with. The same
    // renderer and surface must be used throughout, since unchanged pixels are carried over.
    incremental.update(collectDrawList(w.root()), kept, lb);

    struct Step {
        const char* name;
        std::function<void()> change;
        bool expectDamage;
    };
    // Changes accumulate: each step starts from the scene the previous one left. Damage is
    // expected whenever a command changes, even if pixels do not: the scrolled content, then
    // spanning y 150 to 550, still fills its part of the viewport from 240 to 360.
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"colour", [&] { objs[2]->getComponent<Image>()->setColor(Color(0, 0, 0, 1)); }, true},
        {"move", [&] { objs[3]->rect().anchoredPosition.x += 37; }, true},
        {"to the front", [&] { objs[0]->setAsLastSibling(); }, true},
        {"hide", [&] { objs[4]->setActive(false); }, true},
        {"scroll the content", [&] { content.rect().anchoredPosition.y += 50; }, true},
        {"turn", [&] { objs[1]->rect().rotation = 30; }, true},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        h.frame();
        DrawList list = collectDrawList(w.root());
        PixelRect changed = incremental.update(list, kept, lb);
        EXPECT_EQ(!changed.empty(), s.expectDamage);
        if (s.expectDamage) {
            EXPECT_LT((changed.x1 - changed.x0) * (changed.y1 - changed.y0), 375 * 667);
        }
        Surface full(375, 667);
        // A new renderer has no earlier frame to draw on, so its result is an independent
        // reference. Its background must match the incremental one's for the bytes to agree.
        Renderer fresh(nullptr);
        fresh.setBackground(Color::white(), Color::black());
        fresh.render(list, full, lb);
        EXPECT_TRUE(full.bytes() == kept.bytes());
    }
}
