// The art kit: every picture it lists exists, is drawn the same way every time, and
// the frame tiles carry the borders the board's tile tables expect.
#include "platform/engine/Harness.h"
#include "platform/render/ApplicationPause.h"
#include "platform/render/ArtKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

using namespace platform;

namespace {

// The colour at a point of a tile given in design units from the top-left (64 x 64).
Color tileAt(const Picture& p, float x, float y) {
    int px = int(x * float(p.width) / 64), py = int(y * float(p.height) / 64);
    return p.pixel(px, p.height - 1 - py);
}

bool near(Color a, Color b) { return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f; }

} // namespace

TEST(ArtKit, EveryPathMakesAPictureAndTheSameBytesTwice) {
    ArtKit kit;
    auto paths = ArtKit::paths();
    EXPECT_EQ(paths.size(), 95u);
    for (auto& path : paths) {
        SCOPED_TRACE(path);
        Picture a = kit.make(path), b = kit.make(path);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a.name, path);
        EXPECT_TRUE(a.rgba == b.rgba);
        int opaque = 0;
        for (size_t i = 3; i < a.rgba.size(); i += 4) opaque += a.rgba[i] > 0;
        EXPECT_GT(opaque, 0);
    }
    EXPECT_TRUE(kit.make("ui/nothing").empty());
    EXPECT_TRUE(kit.make("ui/tiles/tile_15").empty());
    EXPECT_TRUE(kit.make("ui/visitor/jump_3").empty());
    EXPECT_EQ(ArtKit(1).cellYes().width * 2, ArtKit(2).cellYes().width); // one description, any scale
}

TEST(ArtKit, FrameTilesCarryTheirBorders) {
    ArtKit kit;
    struct Case {
        const char* name;
        Picture tile;
        bool top, left, boldRight, boldBottom;
    };
    const Case cases[] = {
        {"10x10 top-left", kit.tile10(0), true, true, false, false},
        {"10x10 top, fifth column", kit.tile10(2), true, false, true, false},
        {"10x10 inside", kit.tile10(5), false, false, false, false},
        {"10x10 fifth row", kit.tile10(9), false, false, false, true},
        {"10x10 fifth row and column", kit.tile10(10), false, false, true, true},
        {"lesson top-left", kit.tile10(12), true, true, false, false},
        {"lesson left", kit.tile10(14), false, true, false, false},
        {"5x5 top-left", kit.tile5(0), true, true, false, false},
        {"5x5 right", kit.tile5(5), false, false, true, false},
        {"5x5 bottom-right", kit.tile5(8), false, false, true, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(near(tileAt(c.tile, 32, 1), palette::lineBold), c.top);
        EXPECT_EQ(near(tileAt(c.tile, 1, 32), palette::lineBold), c.left);
        // The right and bottom lines are always there: bold every fifth cell, thin otherwise.
        EXPECT_TRUE(near(tileAt(c.tile, 63.5f, 32), c.boldRight ? palette::lineBold : palette::line));
        EXPECT_TRUE(near(tileAt(c.tile, 61.5f, 32), c.boldRight ? palette::lineBold : tileAt(c.tile, 32, 32)));
        EXPECT_TRUE(near(tileAt(c.tile, 32, 63.5f), c.boldBottom ? palette::lineBold : palette::line));
    }
}

TEST(ArtKit, CornerShapesRoundOnlyTheirOwnCorner) {
    ArtKit kit;
    for (int which = 0; which < 4; ++which) {
        SCOPED_TRACE(which);
        Picture p = kit.corner(which);
        for (int k = 0; k < 4; ++k) {
            float x = k % 2 == 0 ? 0.5f : 63.5f, y = k < 2 ? 0.5f : 63.5f;
            EXPECT_EQ(tileAt(p, x, y).a > 0.5f, k != which);
        }
    }
}

TEST(ArtKit, TintedIconsAreWhiteSoTheirImageColourShows) {
    // An icon drawn in ink would vanish on the ink-tinted and coloured buttons it sits on.
    ArtKit kit;
    for (auto name : {"ui/icon_gear", "ui/icon_menu", "ui/icon_restart", "ui/icon_home", "ui/icon_back", "ui/icon_close",
                      "ui/icon_next", "ui/icon_video", "ui/icon_play"}) {
        SCOPED_TRACE(name);
        Picture p = kit.make(name);
        int solid = 0, coloured = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            if (p.rgba[i + 3] < 128) continue;
            ++solid;
            coloured += p.rgba[i] < 250 || p.rgba[i + 1] < 250 || p.rgba[i + 2] < 250;
        }
        EXPECT_GT(solid, p.width * p.height / 16); // a real mark, not a speck
        EXPECT_EQ(coloured, 0);
    }
}

TEST(ArtKit, StretchablePicturesKeepTheirCornersInsideTheirSliceBorder) {
    // Drawn in nine pieces, a picture's corners must lie within its border, and its
    // middle must be plain so that stretching it shows no seams.
    ArtKit kit;
    int stretchable = 0;
    for (auto& path : ArtKit::paths()) {
        float border = ArtKit::slice(path);
        if (border <= 0) continue;
        SCOPED_TRACE(path);
        ++stretchable;
        Picture p = kit.make(path);
        int b = int(border * 2);
        ASSERT_LT(2 * b, std::min(p.width, p.height) + 1);
        // Between the borders every row is the same from side to side, and every column
        // changes at most by a gentle shade from top to bottom.
        for (int y = 0; y < p.height; ++y)
            for (int x = b; x < p.width - b; ++x) {
                Color c = p.pixel(x, y), ref = p.pixel(p.width / 2, y);
                ASSERT_NEAR(c.a, ref.a, 0.03f) << x << "," << y;
                if (ref.a > 0.1f) {
                    ASSERT_TRUE(near(c, ref)) << x << "," << y;
                }
            }
        for (int x = 0; x < p.width; ++x)
            for (int y = b; y < p.height - b; ++y) {
                Color c = p.pixel(x, y), ref = p.pixel(x, p.height / 2);
                ASSERT_NEAR(c.a, ref.a, 0.03f) << x << "," << y;
                if (ref.a > 0.1f) {
                    ASSERT_NEAR(c.r, ref.r, 0.08f) << x << "," << y;
                }
            }
    }
    EXPECT_GE(stretchable, 6);
    EXPECT_EQ(ArtKit::slice("ui/coin"), 0);
}

TEST(ArtKit, TheHandPointsWithItsFingertipWhereTheLessonPlacesIt) {
    // The lesson's pointers put the picture's (0.4, 0.94) on their target.
    Picture p = ArtKit().hand();
    int top = -1, left = 0, right = 0;
    for (int y = p.height - 1; y >= 0 && top < 0; --y)
        for (int x = 0; x < p.width; ++x)
            if (p.pixel(x, y).a > 0.5f) {
                if (top < 0) top = y, left = x;
                right = x;
            }
    ASSERT_GE(top, 0);
    EXPECT_NEAR(float(top) / float(p.height), 0.94f, 0.02f);
    EXPECT_NEAR((float(left + right) / 2) / float(p.width), 0.4f, 0.03f);
}

TEST(ArtKit, ToggleKnobAndSliderHandleAreRoundAndCentred) {
    // A knob off its centre would sit unevenly at the two ends of its track.
    ArtKit kit;
    for (Picture p : {kit.toggleKnob(), kit.sliderHandle()}) {
        SCOPED_TRACE(p.name);
        int left = p.width, right = -1;
        for (int x = 0; x < p.width; ++x)
            if (p.pixel(x, p.height / 2).a > 0.9f) left = std::min(left, x), right = std::max(right, x);
        EXPECT_NEAR(float(left + right + 1) / 2, float(p.width) / 2, 1.0f);
    }
}

namespace {
struct PauseListener : Component, ApplicationPauseHandler {
    std::vector<bool>* heard = nullptr;
    void onApplicationPause(bool paused) override { heard->push_back(paused); }
};
} // namespace

TEST(ApplicationPause, ReachesActiveListenersOnly) {
    HeadlessWorld h;
    std::vector<bool> heard, hidden;
    h->createObject("A").addComponent<PauseListener>().heard = &heard;
    GameObject& off = h->createObject("B");
    off.addComponent<PauseListener>().heard = &hidden;
    off.setActive(false);
    h.frame();
    EXPECT_EQ(sendApplicationPause(h.world(), true), 1);
    EXPECT_EQ(sendApplicationPause(h.world(), false), 1);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(hidden.empty());
    EXPECT_TRUE(h.logContains("application paused"));
    EXPECT_TRUE(h.logContains("application resumed"));
}

// docs/art.md names every picture the kit draws: by its own path, or for a numbered
// family (frame tiles, visitor frames) by one member, and a corner by its suffix; and
// every path it names is one the kit draws.
TEST(ArtKit, TheArtPageListsEveryPicture) {
    std::ifstream in(std::string(TAVORO_SOURCE_DIR) + "/docs/art.md");
    ASSERT_TRUE(in) << "docs/art.md is missing";
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const auto paths = ArtKit::paths();
    for (const std::string& path : paths) {
        if (doc.find("`" + path + "`") != std::string::npos) continue;
        const size_t cut = path.rfind('_');
        if (cut == std::string::npos) {
            ADD_FAILURE() << path << " is not in docs/art.md";
            continue;
        }
        const std::string suffix = path.substr(cut + 1);
        const bool numbered = !suffix.empty() && suffix.find_first_not_of("0123456789") == std::string::npos;
        // a numbered member: "`ui/tiles/tile_00` … `tile_14`", "`ui/visitor/walk_r_0` … `_3`, `walk_l_0`"
        const size_t slash = path.rfind('/');
        const std::string family = path.substr(0, cut + 1), dir = path.substr(0, slash + 1);
        const std::string shortFamily = path.substr(slash + 1, cut - slash);
        const bool named = numbered ? doc.find("`" + family) != std::string::npos ||
                                          (doc.find("`" + dir) != std::string::npos && doc.find("`" + shortFamily) != std::string::npos)
                                    : doc.find("`_" + suffix + "`") != std::string::npos;
        EXPECT_TRUE(named) << path << " is not in docs/art.md";
    }
    for (size_t at = doc.find("`ui/"); at != std::string::npos; at = doc.find("`ui/", at + 1)) {
        const std::string named = doc.substr(at + 1, doc.find('`', at + 1) - at - 1);
        if (named.find('<') != std::string::npos) continue; // "ui/<name>.png": the files' pattern
        EXPECT_NE(std::find(paths.begin(), paths.end(), named), paths.end())
            << "docs/art.md names " << named << ", which the kit does not draw";
    }
}
