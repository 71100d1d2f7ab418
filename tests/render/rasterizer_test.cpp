// Pixels of the software rasteriser at known points: fills, blending, rotation,
// clipping and textures.
#include "platform/render/Rasterizer.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace platform;

namespace {

// Local space = device pixels with y up over a 100 x 100 target.
Affine2 flip(float h = 100) { return {1, 0, 0, -1, 0, h}; }

void expectColor(const Surface& s, int x, int y, Color want, float tol = 1.5f / 255) {
    Color c = s.at(x, y);
    EXPECT_NEAR(c.r, want.r, tol) << "at " << x << "," << y;
    EXPECT_NEAR(c.g, want.g, tol) << "at " << x << "," << y;
    EXPECT_NEAR(c.b, want.b, tol) << "at " << x << "," << y;
    EXPECT_NEAR(c.a, want.a, tol) << "at " << x << "," << y;
}

// A w x h surface checked in squares of `cell` pixels, `dark` at odd squares.
Surface checked(int w, int h, int cell, Color dark, Color light) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            premultiply((x / cell + y / cell) % 2 ? dark : light, s.row(y) + x * 4);
    return s;
}

// The level's bilinear texel at sample point (u, v) (texels from the top left, centres
// at .5, clamped at the edges), tinted and laid over pixel (x, y) of `before`: pixel
// (x, y) of `got` must be it within 3 in each channel (a failure is added where it is
// not). Gives whether it is, and the texel's alpha.
struct Laid {
    bool ok = true;
    float alpha = 0;
};
Laid bilinearOver(const Texture::Level& l, float u, float v, const float tint[4], const Surface& before,
                  const Surface& got, int x, int y) {
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    const float fx = u - float(x0), fy = v - float(y0);
    auto texel = [&](int tx, int ty, int k) {
        tx = std::clamp(tx, 0, l.width - 1), ty = std::clamp(ty, 0, l.height - 1);
        return float(l.px[size_t(ty * l.width + tx) * 4 + size_t(k)]);
    };
    float src[4];
    for (int k = 0; k < 4; ++k)
        src[k] = ((texel(x0, y0, k) * (1 - fx) + texel(x0 + 1, y0, k) * fx) * (1 - fy) +
                  (texel(x0, y0 + 1, k) * (1 - fx) + texel(x0 + 1, y0 + 1, k) * fx) * fy) *
                 tint[k];
    const std::uint8_t* under = before.row(y) + x * 4;
    for (int k = 0; k < 4; ++k) {
        const float want = std::min(255.f, src[k] + float(under[k]) * (1 - src[3] / 255));
        const float have = float(got.row(y)[x * 4 + k]);
        if (std::fabs(have - want) > 3) {
            ADD_FAILURE() << "channel " << k << " at " << x << "," << y << ": " << have << ", not " << want;
            return {false, src[3]};
        }
    }
    return {true, src[3]};
}

} // namespace

TEST(Rasterizer, FilledRectangleHasItsColourInsideAndNothingOutside) {
    Surface s(100, 100, Color::white());
    Rasterizer r(s);
    // Rows 20..39 from the top: y up from 60 to 80.
    r.fillRect(flip(), {10, 60, 30, 20}, Color::hex(0x3366CC));
    expectColor(s, 10, 20, Color::hex(0x3366CC));
    expectColor(s, 39, 39, Color::hex(0x3366CC));
    expectColor(s, 9, 25, Color::white());
    expectColor(s, 40, 25, Color::white());
    expectColor(s, 20, 19, Color::white());
    expectColor(s, 20, 40, Color::white());
}

TEST(Rasterizer, HalfPixelEdgesAreHalfCovered) {
    Surface s(10, 10, Color::black());
    Rasterizer r(s);
    r.fillRect(flip(10), {2.5f, 0, 3, 10}, Color::white());
    EXPECT_NEAR(s.at(2, 5).r, 0.5f, 0.01f);
    EXPECT_NEAR(s.at(3, 5).r, 1.f, 0.01f);
    EXPECT_NEAR(s.at(5, 5).r, 0.5f, 0.01f);
    EXPECT_NEAR(s.at(6, 5).r, 0.f, 0.01f);
}

TEST(Rasterizer, AlphaBlendsSourceOverDestination) {
    struct Case {
        const char* name;
        Color below, above, want;
    };
    const Case cases[] = {
        {"half red over blue", Color::hex(0x0000FF), Color(1, 0, 0, 0.5f), Color(0.5f, 0, 0.5f, 1)},
        {"quarter white over black", Color::black(), Color(1, 1, 1, 0.25f), Color(0.25f, 0.25f, 0.25f, 1)},
        {"opaque replaces", Color::hex(0x123456), Color::hex(0xABCDEF), Color::hex(0xABCDEF)},
        {"invisible changes nothing", Color::hex(0x808080), Color(1, 0, 0, 0), Color::hex(0x808080)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(8, 8, c.below);
        Rasterizer r(s);
        r.fillRect(flip(8), {0, 0, 8, 8}, c.above);
        expectColor(s, 4, 4, c.want, 2.5f / 255);
    }
}

TEST(Rasterizer, BlendingOntoTransparentKeepsStraightColour) {
    Surface s(4, 4, Color::clear());
    Rasterizer r(s);
    r.fillRect(flip(4), {0, 0, 4, 4}, Color(0.2f, 0.4f, 0.6f, 0.5f));
    expectColor(s, 1, 1, Color(0.2f, 0.4f, 0.6f, 0.5f), 3.f / 255);
}

TEST(Rasterizer, RotatedSquareHasItsCornerWhereTheRotationPutsIt) {
    // A 40 x 40 square about the centre (50, 50), turned 45 degrees: its corners sit
    // 28.3 pixels from the centre on the axes.
    Surface s(100, 100, Color::white());
    Rasterizer r(s);
    Affine2 m = flip() * Affine2::translate({50, 50}) * Affine2::rotateDegrees(45);
    r.fillRect(m, {-20, -20, 40, 40}, Color::black());
    EXPECT_LT(s.at(50, 50).r, 0.01f);                 // centre
    EXPECT_LT(s.at(50 + 26, 50).r, 0.01f);            // just inside the right corner
    EXPECT_GT(s.at(50 + 30, 50).r, 0.99f);            // just beyond it
    EXPECT_LT(s.at(50, 50 - 26).r, 0.01f);            // the top corner
    EXPECT_GT(s.at(50 + 20, 50 - 20).r, 0.99f);       // where the unturned corner was
    // The slanted edge is smooth: a pixel on it is partly covered.
    float edge = s.at(50 + 14, 50 - 14).r;
    EXPECT_GT(edge, 0.1f);
    EXPECT_LT(edge, 0.9f);
}

TEST(Rasterizer, ClipKeepsDrawingInsideAndPopRestores) {
    Surface s(100, 100, Color::white());
    Rasterizer r(s);
    r.pushClip({20, 20, 50, 50});
    r.pushClip({40, 0, 100, 100}); // nested: intersected with the first
    r.fillRect(flip(), {0, 0, 100, 100}, Color::black());
    r.popClip();
    EXPECT_LT(s.at(45, 45).r, 0.01f);
    EXPECT_GT(s.at(30, 30).r, 0.99f); // outside the inner clip
    EXPECT_GT(s.at(60, 30).r, 0.99f); // outside the outer clip
    r.popClip();
    r.fillRect(flip(), {0, 0, 10, 100}, Color::black());
    EXPECT_LT(s.at(5, 5).r, 0.01f);
}

TEST(Rasterizer, TextureIsStretchedTopRowUpAndTinted) {
    Picture p;
    p.width = 2, p.height = 2;
    p.rgba = {255, 0, 0, 255, 0, 255, 0, 255,    // top row: red, green
              0, 0, 255, 255, 255, 255, 255, 255}; // bottom row: blue, white
    Texture t(p);
    Surface s(40, 40, Color::black());
    Rasterizer r(s);
    r.drawTexture(t, flip(40), {0, 0, 40, 40}, Color::white());
    expectColor(s, 2, 2, Color(1, 0, 0, 1), 0.02f);
    expectColor(s, 37, 2, Color(0, 1, 0, 1), 0.02f);
    expectColor(s, 2, 37, Color(0, 0, 1, 1), 0.02f);
    r.drawTexture(t, flip(40), {0, 0, 40, 40}, Color(1, 1, 1, 0.5f));
    expectColor(s, 2, 2, Color(1, 0, 0, 1), 0.02f); // red over red
    Surface s2(40, 40, Color::black());
    Rasterizer r2(s2);
    r2.drawTexture(t, flip(40), {0, 0, 40, 40}, Color(0, 1, 1, 1)); // tint removes red
    expectColor(s2, 37, 37, Color(0, 1, 1, 1), 0.02f);
    expectColor(s2, 2, 2, Color(0, 0, 0, 1), 0.02f);
}

TEST(Rasterizer, ShrunkTextureAveragesInsteadOfSparkling) {
    // A 64 x 64 checkerboard of single pixels drawn at 8 x 8 becomes even grey.
    Picture p;
    p.width = p.height = 64;
    p.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t v = (x + y) % 2 ? 255 : 0;
            std::uint8_t* q = &p.rgba[size_t(y * 64 + x) * 4];
            q[0] = q[1] = q[2] = v, q[3] = 255;
        }
    Texture t(p);
    Surface s(8, 8, Color::black());
    Rasterizer r(s);
    r.drawTexture(t, flip(8), {0, 0, 8, 8}, Color::white());
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x) EXPECT_NEAR(s.at(x, y).r, 0.5f, 0.03f);
}

// A picture shown smaller than its texels, drawn whole and again in strips one to
// three pixels wide whose edges fall on every pixel in turn: each pixel comes out the
// same whether it was laid alone or in a pair (the wide lanes and the one-pixel path
// give the same sums), opaque, see-through and tinted, over a checked background.
TEST(Rasterizer, AShrunkPictureIsTheSameDrawnInStrips) {
    Picture p(45, 33);
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 45; ++x)
            p.setPixel(x, y, Color(float(x % 7) / 6, float(y % 5) / 4, float((x * y) % 11) / 10,
                                   x < 8 ? 0 : (y < 6 ? 0.3f + float(x) / 90 : 1)));
    const Texture t(p);
    struct Case {
        const char* name;
        Color tint;
    };
    const Case cases[] = {{"as it is", Color::white()}, {"tinted and see-through", Color(1, 0.6f, 0.3f, 0.7f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Surface back = checked(40, 30, 3, Color(0.1f, 0.3f, 0.8f, 1), Color(0.9f, 0.8f, 0.2f, 0.6f));
        Surface whole = back;
        Rasterizer(whole).drawTexture(t, flip(30), {2.25f, 1.5f, 26.5f, 21}, c.tint); // 45 texels over 26.5 pixels
        for (int width = 1; width <= 3; ++width)
            for (int offset = 0; offset < width; ++offset) {
                Surface strips = back;
                Rasterizer r(strips);
                for (int x = offset - width; x < 40; x += width) {
                    r.pushClip({x, 0, x + width, 30});
                    r.drawTexture(t, flip(30), {2.25f, 1.5f, 26.5f, 21}, c.tint);
                    r.popClip();
                }
                ASSERT_EQ(strips.bytes(), whole.bytes()) << "strips " << width << " wide from " << offset;
            }
        EXPECT_NE(whole.bytes(), back.bytes());
    }
}

// A straight picture whose see-through sides change from row to row (a diamond, a row
// with two patches far apart, a wholly see-through row) is its bilinear texel over the
// background at every pixel it covers whole, shrunk, stretched, flipped and tinted:
// pixels that read only see-through texels are passed over, and none that reads a
// shown texel is lost, nor one that reads a texel blended for another row.
TEST(Rasterizer, AStraightPictureWithSeeThroughSidesIsItsBilinearTexel) {
    Picture p(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const float d = std::fabs(float(x) + 0.5f - 20) / 20 + std::fabs(float(y) + 0.5f - 15) / 15;
            const bool patches = y == 21 && (x < 3 || x > 36);
            if ((d < 1 && y != 9) || patches)
                p.setPixel(x, y, Color(float(x) / 39, float(y) / 29, float((x * 3 + y) % 7) / 6, y % 4 ? 1 : 0.5f));
        }
    const Texture t(p);
    const Texture::Level& l = t.level(0);
    struct Case {
        const char* name;
        float across, down; // device pixels per texel (negative across: flipped)
        Color tint;
    };
    const Case cases[] = {
        {"shrunk", 0.62f, 0.7f, Color::white()},
        {"stretched", 2.3f, 1.9f, Color::white()},
        {"flipped and shrunk", -0.58f, 0.8f, Color::white()},
        {"flipped and stretched", -1.7f, 2.6f, Color::white()},
        {"tinted and see-through", 0.9f, 1.3f, Color(0.4f, 1, 0.7f, 0.6f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s = checked(110, 90, 4, Color(0.1f, 0.3f, 0.8f, 1), Color(0.9f, 0.8f, 0.2f, 1));
        const Surface before = s;
        // Local space: the picture's 40 x 30 units, y up, its middle at (55.3, 45.2).
        const Affine2 toDevice = Affine2::translate({55.3f, 45.2f}) * Affine2::scale({c.across, -c.down}) *
                                 Affine2::translate({-20, -15});
        Rasterizer(s).drawTexture(t, toDevice, {0, 0, 40, 30}, c.tint);
        const Affine2 inv = toDevice.inverse();
        const float ta = c.tint.a, tint[4] = {c.tint.r * ta, c.tint.g * ta, c.tint.b * ta, ta};
        int checked = 0, shown = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 110; ++x) {
                const Vec2 q = inv.apply({float(x) + 0.5f, float(y) + 0.5f});
                const float edge = std::min(std::min(q.x, 40 - q.x) * std::fabs(c.across),
                                            std::min(q.y, 30 - q.y) * c.down);
                if (edge < 0.75f) continue; // a pixel the rectangle covers only in part
                const Laid laid = bilinearOver(l, q.x - 0.5f, (30 - q.y) - 0.5f, tint, before, s, x, y);
                ASSERT_TRUE(laid.ok);
                ++checked;
                shown += laid.alpha > 0;
            }
        // the picture's see-through sides and its shown middle both checked
        EXPECT_GT(checked - shown, 100);
        EXPECT_GT(shown, 200);
    }
}

// A 16 x 16 picture: a red ring 4 pixels thick around a blue middle.
Picture ringPicture() {
    Picture p(16, 16, Color(0, 0, 1, 1));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (x < 4 || y < 4 || x >= 12 || y >= 12) p.setPixel(x, y, Color(1, 0, 0, 1));
    return p;
}

TEST(Rasterizer, SlicedTextureKeepsItsBorderAtAnySize) {
    Texture t(ringPicture());
    struct Case {
        const char* name;
        Affine2 toDevice;
    };
    // The same 60 x 20 rectangle straight and turned by 90 degrees (the general path).
    const Case cases[] = {{"straight", flip(40)}, {"turned", Affine2{0, -1, -1, 0, 40, 70}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(80, 80, Color::black());
        Rasterizer r(s);
        r.drawSliced(t, c.toDevice, {0, 0, 60, 20}, Color::white(), {4, 0.25f, 0.25f});
        // Local points (x right, y up) and what they show: the ring stays 4 units thick.
        struct Probe {
            float x, y;
            bool red;
        };
        for (Probe p : {Probe{2, 10, true}, Probe{10, 10, false}, Probe{30, 2, true}, Probe{30, 17.5f, true},
                        Probe{30, 10, false}, Probe{50, 10, false}, Probe{58, 10, true}}) {
            Vec2 d = c.toDevice.apply({p.x, p.y});
            Color got = s.at(int(d.x), int(d.y));
            EXPECT_EQ(got.r > 0.9f, p.red) << p.x << "," << p.y;
            EXPECT_EQ(got.b > 0.9f, !p.red) << p.x << "," << p.y;
        }
    }
    // Stretched whole instead, the ring would be 15 units thick at the sides.
    Surface s(80, 80, Color::black());
    Rasterizer r(s);
    r.drawTexture(t, flip(40), {0, 0, 60, 20}, Color::white());
    EXPECT_GT(s.at(10, 30).r, 0.9f);
}

using testpictures::coinPicture;

// Inside its edges a turned picture is the bilinear texel at each pixel's centre, tinted
// and laid over what is there; where that texel reads only see-through texels the pixel
// is left alone. Checked against a float model over turns, scales, a flattened (spun)
// coin and a tint, on a checked background so that a wrong blend shows.
TEST(Rasterizer, TurnedPictureIsItsBilinearTexelOverTheBackground) {
    const Texture t(coinPicture());
    const Texture::Level& l = t.level(0);
    struct Case {
        const char* name;
        float degrees, scale, flatten;
        Color tint;
    };
    const Case cases[] = {
        {"a small turn", 10, 1.6f, 1, Color::white()},
        {"a third of a turn, shrunk", 121, 0.8f, 1, Color::white()},
        {"nearly a right angle, large", 88, 3.1f, 1, Color::white()},
        {"spun on its edge", 33, 2.4f, 0.3f, Color::white()},
        {"tinted and see-through", 200, 2.2f, 0.7f, Color(1, 0.5f, 0.25f, 0.8f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(120, 120);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                std::uint8_t* d = s.row(y) + x * 4;
                const bool dark = (x / 8 + y / 8) % 2;
                d[0] = dark ? 30 : 200, d[1] = dark ? 60 : 180, d[2] = dark ? 90 : 40, d[3] = 255;
            }
        const Surface before = s;
        // Local space: the picture's 32 x 32 units, y up, centred on the target.
        const Affine2 toDevice = Affine2::translate({60, 60}) * Affine2::rotateDegrees(c.degrees) *
                                 Affine2::scale({c.scale, -c.scale * c.flatten}) * Affine2::translate({-16, -16});
        Rasterizer r(s);
        r.drawTexture(t, toDevice, {0, 0, 32, 32}, c.tint);
        const Affine2 inv = toDevice.inverse();
        const float across = c.scale, down = c.scale * c.flatten; // device pixels per local unit
        const float ta = c.tint.a, tint[4] = {c.tint.r * ta, c.tint.g * ta, c.tint.b * ta, ta};
        int checked = 0, untouched = 0, edgePixels = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                const Vec2 p = inv.apply({float(x) + 0.5f, float(y) + 0.5f});
                const float edge = std::min(std::min(p.x, 32 - p.x) * across, std::min(p.y, 32 - p.y) * down);
                // The coin's outer rings are see-through: a pixel its edge only partly
                // covers is left as it was.
                if (edge < 0.5f) {
                    ASSERT_EQ(0, std::memcmp(s.row(y) + x * 4, before.row(y) + x * 4, 4)) << "edge pixel " << x << "," << y;
                    ++edgePixels;
                    continue;
                }
                // well inside the edges: whole coverage
                if (edge < 1.5f) continue;
                const Laid laid = bilinearOver(l, p.x - 0.5f, (32 - p.y) - 0.5f, tint, before, s, x, y);
                ASSERT_TRUE(laid.ok);
                ++checked;
                untouched += laid.alpha == 0;
            }
        // enough of the picture checked, its clear corners included
        EXPECT_GT(checked, 300);
        EXPECT_GT(untouched, 20);
        EXPECT_GT(edgePixels, 40);

        // Redrawn in strips whose left edges fall on every pixel in turn, each pixel
        // comes out exactly as in the whole drawing, whichever way its row was walked.
        for (int offset = 1; offset <= 4; ++offset) {
            Surface again = before;
            Rasterizer strips(again);
            for (int x = offset - 5; x < 120; x += 5) {
                strips.pushClip({x, 0, x + 5, 120});
                strips.drawTexture(t, toDevice, {0, 0, 32, 32}, c.tint);
                strips.popClip();
            }
            for (int y = 0; y < 120; ++y)
                ASSERT_EQ(0, std::memcmp(again.row(y), s.row(y), 120 * 4)) << "row " << y << ", strips from " << offset;
        }
    }
}
