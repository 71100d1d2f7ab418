/*
 * Draws the game's pictures in code instead of loading them. A picture method opens a ShapePainter
 * of a fixed size in units at scale_, lays shapes over each other from back to front and hands
 * back the result under its path. Shapes are signed distances, negative inside, with y growing
 * downwards. make() finds the method for a path, paths() lists the paths, and all() joins the two.
 * A path is therefore spelled out in the drawing method, in paths() and in make(), and the three
 * must agree; slice() knows some of them as well.
 */
#include "platform/render/ArtKit.h"

#include "platform/render/Sdf.h"
#include "platform/render/ShapePainter.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace platform {

namespace {

using namespace platform::sdf;
namespace pal = palette;

// Many shapes below write 32 for half of this, and 64 minus a margin as plain numbers, so changing
// the constant alone would not resize them.
constexpr float kCell = 64;       // a cell picture is 64 x 64 units
constexpr float kThin = 1.5f;     // the line between two cells
constexpr float kBold = 3.5f;     // every fifth line and the border

// t = 0 gives a and t = 1 gives b. Alpha is blended like the other channels.
Color mix(Color a, Color b, float t) { return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)}; }

// A vertical gradient from `top` to `bottom` between y0 and y1.
ShapePainter::Paint vertical(Color top, Color bottom, float y0, float y1) {
    // The colours and limits are captured by value because the paint is run after this call has
    // returned. Above y0 and below y1 the clamp holds the end colours; halfway, as at y = 32 for a
    // range of 6 to 58, the two are mixed evenly. y0 and y1 must differ, or the division has no
    // meaning.
    return [=](Vec2 p) { return mix(top, bottom, clamp01((p.y - y0) / (y1 - y0))); };
}

// Which borders a frame tile carries: the cell's own right and bottom lines (thin or
// bold) and, on the outer rows and columns, the border above or to the left.
struct TileEdges {
    // For top and left, false means no line at all; for right and bottom it means a thin one. An
    // inner line thus belongs to one tile only, the one above it or to its left, and isn't drawn
    // twice.
    bool top = false, left = false, boldRight = false, boldBottom = false;
};

// The order of the fills matters where lines meet: the top and left borders come last, so they
// cover the upper end of the right line and the left end of the bottom line.
Picture paintTile(float scale, TileEdges e, Color background, std::string name) {
    ShapePainter sp(kCell, kCell, scale);
    sp.fill([](Vec2 p) { return roundBox(p, {32, 32}, {32, 32}, 0); }, background);
    float r = e.boldRight ? kBold : kThin, b = e.boldBottom ? kBold : kThin;
    Color rc = e.boldRight ? pal::lineBold : pal::line, bc = e.boldBottom ? pal::lineBold : pal::line;
    // The lines lie wholly inside the tile, since the box is centred half a line width from the
    // edge. A bold right line covers x from 60.5 to 64, a thin one from 62.5 to 64.
    sp.fill([r](Vec2 p) { return roundBox(p, {kCell - r / 2, 32}, {r / 2, 32}, 0); }, rc);
    sp.fill([b](Vec2 p) { return roundBox(p, {32, kCell - b / 2}, {32, b / 2}, 0); }, bc);
    if (e.top) sp.fill([](Vec2 p) { return roundBox(p, {32, kBold / 2}, {32, kBold / 2}, 0); }, pal::lineBold);
    if (e.left) sp.fill([](Vec2 p) { return roundBox(p, {kBold / 2, 32}, {kBold / 2, 32}, 0); }, pal::lineBold);
    return sp.picture(std::move(name));
}

// --- The visitor figure ---
struct Pose {
    float dy = 0;            // the whole figure up (-) or down (+)
    float crouch = 0;        // legs shortened by this much, body lowered
    float legA = 0, legB = 0; // leg angles from straight down, degrees (+ forwards)
    float armA = 0, armB = 0; // arm angles from straight down, degrees (+ forwards)
    int facing = 1;          // 1 right, -1 left, 0 away from us (looking at the wall)
    // A sideways shift of the head in units, not an angle; positive is to the right whichever way
    // the figure faces.
    float headTilt = 0;
};

constexpr Color kSkin = Color::hex(0xF1C9A5);
constexpr Color kHair = Color::hex(0x5A3E2B);
constexpr Color kShirt = pal::teal;
constexpr Color kTrousers = pal::ink;

// An angle of 0 hangs straight down, which is why x takes the sine and y the cosine. 90 degrees
// with a length of 22 and facing -1 ends 22 units to the left at the same height; 160 degrees ends
// about 21 units above the start. Facing 0 counts as 1 here, so the limbs still swing sideways
// when the figure is seen from behind.
Vec2 limbEnd(Vec2 from, float length, float degrees, int facing) {
    float r = degrees * 3.14159265f / 180.f;
    float dir = facing == 0 ? 1.f : float(facing);
    return {from.x + std::sin(r) * length * dir, from.y + std::cos(r) * length};
}

// Works out the joints first, then paints from the far side to the near one: shadow, far leg and
// arm, body, near leg and arm, head. The shapes refer to these locals by reference, so the locals
// have to stay alive until picture() has been called.
Picture paintFigure(float scale, const Pose& pose, std::string name) {
    ShapePainter sp(80, 112, scale);
    // Crouching lowers hips, shoulders and head by the same amount the legs lose below. A straight
    // leg then ends at 74 + crouch + 28 - crouch = 102 whatever the crouch, and the feet stay on
    // the floor; only dy moves them.
    float oy = pose.dy + pose.crouch;
    Vec2 hipL{37, 74 + oy}, hipR{43, 74 + oy};
    float leg = 28 - pose.crouch;
    Vec2 footL = limbEnd(hipL, leg, pose.legA, pose.facing), footR = limbEnd(hipR, leg, pose.legB, pose.facing);
    Vec2 shoulder{40, 50 + oy};
    Vec2 handA = limbEnd(shoulder, 22, pose.armA, pose.facing), handB = limbEnd(shoulder, 22, pose.armB, pose.facing);
    // Unlike in limbEnd, facing away stays 0 here, because it scales the offsets of shoes, hair
    // and face, which have no side when seen from behind.
    float f = pose.facing == 0 ? 0.f : float(pose.facing);

    // A soft shadow on the floor stays put while the figure jumps.
    sp.shadow([](Vec2 p) { return roundBox(p, {40, 106}, {18, 3}, 3); }, Color(0, 0, 0, 0.18f), 4);
    // The far arm and leg first, a little darker.
    sp.fill([&](Vec2 p) { return segment(p, hipR, footR, 8); }, mix(kTrousers, Color::black(), 0.2f));
    // The shoe reaches 5 units from the foot in the facing direction. With f at 0 both ends
    // coincide and it becomes a round dot.
    sp.fill([&](Vec2 p) { return segment(p, footR, footR + Vec2{5 * (f == 0 ? 0 : f), 0}, 7); }, Color::hex(0x3B2A20));
    sp.fill([&](Vec2 p) { return segment(p, shoulder + Vec2{3, 2}, handB, 6); }, mix(kSkin, Color::black(), 0.12f));
    // Body.
    sp.fill([&](Vec2 p) { return roundBox(p, {40, 60 + oy}, {12, 17}, 7); }, vertical(mix(kShirt, Color::white(), 0.12f), kShirt, 44 + oy, 77 + oy));
    // The near leg and arm.
    sp.fill([&](Vec2 p) { return segment(p, hipL, footL, 8); }, kTrousers);
    // Painted after the trouser leg so that the shoe covers its end, as on the far side.
    sp.fill([&](Vec2 p) { return segment(p, footL, footL + Vec2{5 * (f == 0 ? 0 : f), 0}, 7); }, Color::hex(0x3B2A20));
    sp.fill([&](Vec2 p) { return segment(p, shoulder + Vec2{-3, 2}, handA, 6); }, kSkin);
    // Head, hair and, when the visitor looks our way, an eye and a cheek.
    Vec2 head{40 + pose.headTilt, 30 + oy};
    sp.fill([&](Vec2 p) { return circle(p, head, 13); }, kSkin);
    if (pose.facing == 0) {
        // Seen from behind: hair over all but the nape.
        sp.fill([&](Vec2 p) { return intersect(circle(p, head, 13.5f), p.y - (head.y + 7)); }, kHair);
    } else {
        // The cap is a circle slightly larger than the head, moved 2 units backwards and kept only
        // above head.y - 3, which leaves the face free. The small circle 9 units behind the centre
        // fills in the back of the head. Multiplying by f mirrors both for a figure facing left.
        sp.fill([&](Vec2 p) {
            float cap = intersect(circle(p, head + Vec2{-2 * f, -1}, 13.5f), (p.y - (head.y - 3)));
            return unite(cap, circle(p, head + Vec2{-9 * f, 0}, 6));
        }, kHair);
        // Eye and cheek sit on the side the figure faces and come after the hair, so the hair
        // can't cover them.
        sp.fill([&](Vec2 p) { return circle(p, head + Vec2{6 * f, 1}, 1.8f); }, pal::ink);
        sp.fill([&](Vec2 p) { return circle(p, head + Vec2{5 * f, 7}, 2.6f); }, Color::hex(0xEE9E8A, 0.6f));
    }
    return sp.picture(std::move(name));
}

// Gives the frames of one animation in playing order. An unknown state yields an empty list, which
// visitorFrames() reports as 0 frames and visitor() turns into an empty picture.
std::vector<Pose> poses(const std::string& state) {
    std::vector<Pose> out;
    if (state == "walk_r" || state == "walk_l") {
        int facing = state == "walk_r" ? 1 : -1;
        for (int i = 0; i < 4; ++i) {
            // Over the four frames the sine runs 0, 1, 0, -1: legs together, one leg ahead,
            // together, the other ahead. Playing them in a loop gives a full stride.
            float s = std::sin(float(i) * 3.14159265f / 2);
            Pose p;
            p.facing = facing;
            p.legA = 24 * s, p.legB = -24 * s;
            // Each arm swings against the leg of the same letter: with legA at 24 degrees, armA is
            // at -22.
            p.armA = -22 * s, p.armB = 22 * s;
            // On the even frames, where the legs are together, the whole figure sits 1.5 units
            // lower, which makes the walk bob.
            p.dy = (i % 2 == 0) ? 1.5f : 0;
            out.push_back(p);
        }
    } else if (state == "jump") {
        // The jump is three frames: legs bent to push off, the whole figure 12 units up with the
        // arms nearly overhead, then a lighter bend on landing. Crouch bends the legs over the
        // same floor, while dy takes the feet along.
        Pose crouch;
        crouch.crouch = 5, crouch.legA = 12, crouch.legB = -8, crouch.armA = 25, crouch.armB = -20;
        Pose up;
        up.dy = -12, up.legA = -10, up.legB = 14, up.armA = 160, up.armB = 150;
        Pose land;
        land.crouch = 3, land.legA = 8, land.legB = -6, land.armA = 60, land.armB = 50;
        out = {crouch, up, land};
    } else if (state == "stand") {
        // Two frames of quiet breathing: the second is 1 unit lower with each arm 4 degrees
        // further out.
        Pose a;
        a.armA = 6, a.armB = -6;
        Pose b = a;
        b.dy = 1, b.armA = 10, b.armB = -10;
        out = {a, b};
    } else if (state == "stand2") {
        // The same idea seen from behind: the arms keep still and only the head moves, 2 units to
        // the right.
        Pose a;
        a.facing = 0, a.armA = -15, a.armB = 15;
        Pose b = a;
        b.headTilt = 2;
        out = {a, b};
    }
    return out;
}

// Pads with zeros up to the width but never cuts a longer number: num(7, 2) is "07" and num(12, 1)
// is "12". The result becomes part of a path, so the width must be the same in the drawing method
// and in paths().
std::string num(int i, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, i);
    return buf;
}

} // namespace

// --- Board ---

Picture ArtKit::cellYes() const {
    ShapePainter sp(kCell, kCell, scale_);
    // The gradient's limits are the box's own top and bottom, 32 - 26 = 6 and 32 + 26 = 58, so the
    // full range of colour is used.
    sp.fill([](Vec2 p) { return roundBox(p, {32, 32}, {26, 26}, 6); }, vertical(mix(pal::ink, Color::white(), 0.1f), pal::ink, 6, 58));
    // The plane p.y - 14 is negative above y = 14, so the intersection keeps just a strip of the
    // inner box, from its top at 9 down to 14, as a faint gleam.
    sp.fill([](Vec2 p) { return intersect(roundBox(p, {32, 32}, {23, 23}, 4), p.y - 14); }, Color(1, 1, 1, 0.07f));
    return sp.picture("ui/cell_yes");
}

Picture ArtKit::cellCross() const {
    ShapePainter sp(kCell, kCell, scale_);
    sp.fill([](Vec2 p) { return unite(segment(p, {18, 18}, {46, 46}, 6), segment(p, {46, 18}, {18, 46}, 6)); }, pal::inkSoft);
    return sp.picture("ui/cell_cross");
}

Picture ArtKit::cellError() const {
    ShapePainter sp(kCell, kCell, scale_);
    sp.fill([](Vec2 p) { return roundBox(p, {32, 32}, {30, 30}, 5); }, Color::white());
    return sp.picture("ui/cell_error");
}

Picture ArtKit::cellFlash() const {
    ShapePainter sp(kCell, kCell, scale_);
    // There is no fill, just a white shadow: the flash is all soft glow without a hard edge.
    sp.shadow([](Vec2 p) { return roundBox(p, {32, 32}, {22, 22}, 8); }, Color::white(), 14);
    return sp.picture("ui/cell_flash");
}

Picture ArtKit::cellHintFlash() const {
    ShapePainter sp(kCell, kCell, scale_);
    // The same glow as in cellFlash(), under a path of its own. A change to one doesn't reach the
    // other.
    sp.shadow([](Vec2 p) { return roundBox(p, {32, 32}, {22, 22}, 8); }, Color::white(), 14);
    return sp.picture("ui/cell_hint_flash");
}

Picture ArtKit::cellPlain() const {
    ShapePainter sp(kCell, kCell, scale_);
    // Fills the canvas from edge to edge, so neighbouring cells meet without a gap.
    sp.fill([](Vec2 p) { return roundBox(p, {32, 32}, {32, 32}, 0); }, Color::white());
    return sp.picture("ui/cell_plain");
}

// 10 x 10 tiles: index = row kind * 4 + column kind. Row kinds: 0 top row, 1 inside,
// 2 the last row of a block of five (bold bottom), 3 level 1's lesson board. Column
// kinds: 0 left column, 1 inside, 2 the last column of a block of five (bold right),
// 3 a lone column (left border and bold right). Level 1 uses 12 (top-left), 13 (top
// row), 14 (left column) and 5.
Picture ArtKit::tile10(int index) const {
    TileEdges e;
    Color bg = pal::card;
    // Index 6 is row 1, column 2: an inside row with a bold right line. The index isn't checked
    // here; make() lets only 0 to 14 through.
    int row = index / 4, col = index % 4;
    // In this row the column number no longer means a place in a block but picks the borders: 0
    // both, 1 top only, 2 left only. Right and bottom lines stay thin.
    if (row == 3) { // 12, 13, 14: the lesson board's top-left, top and left tiles
        bg = mix(pal::card, pal::sky, 0.35f);
        e.top = col == 0 || col == 1;
        e.left = col == 0 || col == 2;
    } else {
        e.top = row == 0;
        e.boldBottom = row == 2;
        // Column 3 appears in both tests, since a lone column needs its left border and its bold
        // right line in one tile.
        e.left = col == 0 || col == 3;
        e.boldRight = col == 2 || col == 3;
    }
    return paintTile(scale_, e, bg, "ui/tiles/tile_" + num(index, 2));
}

// 5 x 5 tiles: index = row kind * 3 + column kind; rows top / inside / bottom,
// columns left / inside / right; the right and bottom edges are the border.
Picture ArtKit::tile5(int index) const {
    TileEdges e;
    // Index 5 is row 1, column 2: the right end of an inside row, with a bold right line, a thin
    // bottom one and no border above or to the left. As in tile10(), make() keeps the index in
    // range.
    int row = index / 3, col = index % 3;
    e.top = row == 0;
    e.boldBottom = row == 2;
    e.left = col == 0;
    e.boldRight = col == 2;
    return paintTile(scale_, e, pal::card, "ui/tiles5/tile_" + num(index, 1));
}

// The 1 x 3 practice board is one line: each tile has the top border and the bold
// bottom one; 15 is the left end, 16 the middle, 17 the right end.
Picture ArtKit::practiceTile(int index) const {
    // The check is made here, so make() can pass on the number it reads as it is: a name without
    // digits gives 0 and ends in an empty picture.
    if (index < 15 || index > 17) return {};
    TileEdges e;
    e.top = true;
    e.boldBottom = true;
    e.left = index == 15;
    e.boldRight = index == 17;
    return paintTile(scale_, e, pal::card, "ui/practice/tile_" + num(index, 2));
}

Picture ArtKit::corner(int which) const {
    static const char* names[] = {"tl", "tr", "bl", "br"};
    // Negative values become 0 and large ones wrap, 5 becoming 1, which keeps the index inside
    // names. The low bit then means right and the next one bottom.
    which = which < 0 ? 0 : which % 4;
    ShapePainter sp(kCell, kCell, scale_);
    // For which = 2, the bottom left, this is (0, 64).
    Vec2 round{which % 2 == 0 ? 0.f : kCell, which < 2 ? 0.f : kCell}; // the rounded corner (y down)
    sp.fill([round](Vec2 p) {
        float square = roundBox(p, {32, 32}, {32, 32}, 0);
        // Cut the corner with a quarter circle of radius 20 around (round + inset).
        Vec2 c{round.x == 0 ? 20.f : kCell - 20.f, round.y == 0 ? 20.f : kCell - 20.f};
        // Only the 20 x 20 square at the chosen corner is treated differently; the other three
        // corners stay sharp. There the larger of the two distances keeps what lies inside both
        // box and circle. For the top left corner the centre is (20, 20), and the point (2, 2) is
        // about 25.5 away from it, more than 20, so it is cut off.
        bool inCornerBox = (round.x == 0 ? p.x < c.x : p.x > c.x) && (round.y == 0 ? p.y < c.y : p.y > c.y);
        return inCornerBox ? std::max(square, circle(p, c, 20)) : square;
    }, Color::white());
    return sp.picture(std::string("ui/corner_") + names[which]);
}

// --- Icons ---

Picture ArtKit::heart(bool full) const {
    ShapePainter sp(kCell, kCell, scale_);
    // The distance function works with y upwards, so the point is flipped first; its anchor (32,
    // 8) lands at y = 56, the lower end of the gradient below. The sdf:: prefix is needed because
    // inside this method the plain name finds ArtKit::heart. Subtracting 0.5 makes the shape half
    // a unit larger all round.
    auto shape = [](Vec2 p) { return sdf::heart(Vec2{p.x, kCell - p.y}, {32, 8}, 42) - 0.5f; };
    if (full) {
        sp.fill(shape, vertical(mix(pal::coral, Color::white(), 0.15f), mix(pal::coral, Color::black(), 0.08f), 10, 56));
        sp.fill([](Vec2 p) { return circle(p, {21, 22}, 5); }, Color(1, 1, 1, 0.45f));
    } else {
        // Adding 2 shrinks the shape before it is outlined, so the line runs 2 units inside the
        // full heart's edge and the two pictures stay close in size when one replaces the other.
        sp.fill([shape](Vec2 p) { return outline(shape(p) + 2, 4); }, pal::line);
    }
    return sp.picture(full ? "ui/heart" : "ui/heart_empty");
}

Picture ArtKit::coin() const {
    ShapePainter sp(kCell, kCell, scale_);
    // A darker disc 3 units lower than the face shows beneath it as the coin's thickness.
    sp.fill([](Vec2 p) { return circle(p, {32, 34}, 27); }, pal::goldDark);
    sp.fill([](Vec2 p) { return circle(p, {32, 31}, 27); }, vertical(Color::hex(0xF8CC62), pal::gold, 6, 58));
    sp.fill([](Vec2 p) { return outline(circle(p, {32, 31}, 20), 2.5f); }, Color(pal::goldDark.r, pal::goldDark.g, pal::goldDark.b, 0.6f));
    // A five-point star in the middle.
    sp.fill([](Vec2 p) {
        // Each of the five points is made of two triangles that share the line from the centre to
        // the tip. best starts larger than any distance on the canvas, and the minimum joins the
        // ten triangles into one shape.
        float best = 1e9f;
        for (int i = 0; i < 5; ++i) {
            // With y downwards, -90 degrees is straight up, so the first tip is at (32, 20.5). The
            // notches lie 36 degrees to either side, halfway to the next tip, at 4.6 units instead
            // of 11.
            float a0 = (-90.f + 72.f * float(i)) * 3.14159265f / 180.f;
            float a1 = a0 + 36.f * 3.14159265f / 180.f, am = a0 - 36.f * 3.14159265f / 180.f;
            Vec2 c{32, 31.5f};
            Vec2 tip{c.x + 11 * std::cos(a0), c.y + 11 * std::sin(a0)};
            Vec2 l{c.x + 4.6f * std::cos(am), c.y + 4.6f * std::sin(am)}, r{c.x + 4.6f * std::cos(a1), c.y + 4.6f * std::sin(a1)};
            best = std::min({best, triangle(p, tip, r, c), triangle(p, tip, c, l)});
        }
        // Growing the star by 0.3 rounds its tips a little and covers the seams between the
        // triangles.
        return best - 0.3f;
    }, pal::goldDark);
    // The plane x + y < 44 keeps only the upper left of the ring, since the sum at the coin's
    // centre is 63. The result is a short arc of light.
    sp.fill([](Vec2 p) { return intersect(outline(circle(p, {32, 31}, 23.5f), 2), p.x + p.y - 44); }, Color(1, 1, 1, 0.5f));
    return sp.picture("ui/coin");
}

Picture ArtKit::penIcon() const {
    ShapePainter sp(kCell, kCell, scale_);
    Vec2 c{32, 32};
    // The pen is laid out upright, from the cap at y = 5 to the point at y = 57, and the sampled
    // point is turned instead of the shape. The four parts must use the same centre and angle to
    // stay joined.
    auto body = [c](Vec2 p) { Vec2 q = rotate(p, c, -45); return roundBox(q, {32, 28}, {7, 16}, 2); };
    auto tip = [c](Vec2 p) { Vec2 q = rotate(p, c, -45); return triangle(q, {25, 44}, {39, 44}, {32, 57}); };
    auto lead = [c](Vec2 p) { Vec2 q = rotate(p, c, -45); return triangle(q, {29.2f, 52}, {34.8f, 52}, {32, 57}); };
    auto cap = [c](Vec2 p) { Vec2 q = rotate(p, c, -45); return roundBox(q, {32, 10}, {7, 5}, 3); };
    sp.fill(body, pal::teal);
    sp.fill(tip, Color::hex(0xF0D9B5));
    // The lead covers the last 5 units of the tip, and the cap the top of the body, so both must
    // be painted after them.
    sp.fill(lead, pal::ink);
    sp.fill(cap, pal::coral);
    return sp.picture("ui/icon_pen");
}

Picture ArtKit::crossIcon() const {
    ShapePainter sp(kCell, kCell, scale_);
    // The strokes of cellCross(), 8 units thick here instead of 6.
    sp.fill([](Vec2 p) { return unite(segment(p, {18, 18}, {46, 46}, 8), segment(p, {46, 18}, {18, 46}, 8)); }, pal::ink);
    return sp.picture("ui/icon_cross");
}

Picture ArtKit::switchCircle() const {
    ShapePainter sp(96, 96, scale_);
    sp.shadow([](Vec2 p) { return circle(p, {48, 50}, 40); }, Color(0, 0, 0, 0.22f), 6);
    sp.fill([](Vec2 p) { return circle(p, {48, 47}, 40); }, Color::white());
    return sp.picture("ui/switch_circle");
}

Picture ArtKit::switchTrack() const {
    ShapePainter sp(280, 100, scale_);
    sp.fill([](Vec2 p) { return roundBox(p, {140, 50}, {136, 46}, 46); }, mix(pal::sky, pal::lineBold, 0.12f));
    // The inner pill is 4 units smaller on each side and 2 units lower. The darker one behind it
    // shows 6 units at the top but only 2 at the bottom, which makes the track look sunken.
    sp.fill([](Vec2 p) { return roundBox(p, {140, 52}, {132, 42}, 42); }, pal::sky);
    return sp.picture("ui/switch_track");
}

Picture ArtKit::lock() const {
    ShapePainter sp(kCell, kCell, scale_);
    // The shackle is a rounded outline kept only above y = 30. The body starts at y = 27 and is
    // painted next, so it hides the cut ends.
    sp.fill([](Vec2 p) { return intersect(outline(roundBox(p, {32, 24}, {12, 14}, 12), 5.5f), p.y - 30); }, pal::lineBold);
    sp.fill([](Vec2 p) { return roundBox(p, {32, 42}, {19, 15}, 5); }, vertical(Color::hex(0xF6C65A), pal::goldDark, 27, 57));
    sp.fill([](Vec2 p) { return unite(circle(p, {32, 39}, 4), roundBox(p, {32, 45}, {1.8f, 5}, 1.5f)); }, mix(pal::goldDark, Color::black(), 0.35f));
    return sp.picture("ui/lock");
}

Picture ArtKit::check() const {
    ShapePainter sp(kCell, kCell, scale_);
    sp.fill([](Vec2 p) { return circle(p, {32, 32}, 27); }, pal::teal);
    // Both strokes share the point (28, 42), which makes the bend of the tick one solid joint.
    sp.fill([](Vec2 p) { return unite(segment(p, {19, 33}, {28, 42}, 6.5f), segment(p, {28, 42}, {45, 23}, 6.5f)); }, Color::white());
    return sp.picture("ui/check");
}

Picture ArtKit::hintBulb() const {
    ShapePainter sp(kCell, kCell, scale_);
    sp.shadow([](Vec2 p) { return circle(p, {32, 25}, 16); }, Color::hex(0xFFE7A0, 0.8f), 10);
    // Glass and neck are joined before painting, so one gradient runs across both and no edge
    // shows between them.
    sp.fill([](Vec2 p) {
        float glass = circle(p, {32, 25}, 15);
        float neck = roundBox(p, {32, 40}, {8, 6}, 2);
        return unite(glass, neck);
    }, vertical(Color::hex(0xFFE9A6), Color::hex(0xF5C242), 10, 44));
    sp.fill([](Vec2 p) { return roundBox(p, {32, 48}, {8.5f, 5}, 2.5f); }, pal::inkSoft);
    sp.fill([](Vec2 p) { return unite(segment(p, {24, 46}, {40, 46}, 1.5f), segment(p, {25, 50}, {39, 50}, 1.5f)); }, Color(1, 1, 1, 0.6f));
    sp.fill([](Vec2 p) { return roundBox(p, {32, 55}, {4.5f, 2.5f}, 2.5f); }, pal::lineBold);
    // Negating a plane keeps its other side: this arc lies where x > 28, the next one where y >
    // 22. Where both hold, the two translucent layers add up and the light is stronger.
    sp.fill([](Vec2 p) { return intersect(outline(circle(p, {32, 25}, 10), 2), -(p.x - 28)); }, Color(1, 1, 1, 0.7f));
    sp.fill([](Vec2 p) { return intersect(outline(circle(p, {32, 25}, 10), 2), -(p.y - 22)); }, Color(1, 1, 1, 0.7f));
    return sp.picture("ui/hint");
}

// --- White icons ---

namespace {

constexpr Color kWhite = Color(1, 1, 1, 1);
constexpr Vec2 kMid{32, 32};

// An arrowhead with its tip at `tip`, pointing along the unit vector `dir`.
float arrowHead(Vec2 p, Vec2 tip, Vec2 dir, float length, float half) {
    // n is at right angles to dir, and back is the middle of the arrowhead's base. If dir weren't
    // of length 1, both length and width would be scaled by it. The final 1.5 rounds the corners
    // and pushes the outline that far past the given tip.
    Vec2 n{-dir.y, dir.x};
    Vec2 back = tip - dir * length;
    return triangle(p, tip, back + n * half, back - n * half) - 1.5f;
}

} // namespace

Picture ArtKit::gearIcon() const {
    ShapePainter sp(kCell, kCell, scale_);
    sp.fill([](Vec2 p) {
        float body = circle(p, kMid, 16);
        // One tooth is placed at the top, from y = 7 to 19, and the point is turned in steps of 45
        // degrees to repeat it. The disc reaches up to y = 16, so teeth and disc overlap and
        // merge. The hole is taken out last, from the finished shape.
        for (int i = 0; i < 8; ++i) body = unite(body, roundBox(rotate(p, kMid, 45.f * float(i)), {32, 13}, {5.5f, 6}, 2));
        return subtract(body, circle(p, kMid, 6.5f));
    }, kWhite);
    return sp.picture("ui/icon_gear");
}

Picture ArtKit::menuIcon() const {
    ShapePainter sp(kCell, kCell, scale_);
    sp.fill([](Vec2 p) {
        float d = 1e9f;
        // i % 3 is the column and i / 3 the row, with centres at 16, 32 and 48; i = 5 gives (48,
        // 32). Starting d far outside makes the first square replace it.
        for (int i = 0; i < 9; ++i) d = unite(d, roundBox(p, {16 + 16.f * float(i % 3), 16 + 16.f * float(i / 3)}, {5.5f, 5.5f}, 2.5f));
        return d;
    }, kWhite);
    return sp.picture("ui/icon_menu");
}

Picture ArtKit::restartIcon() const {
    ShapePainter sp(kCell, kCell, scale_);
    const float r = 16, deg = 3.14159265f / 180.f;
    // The ring is open at the upper right; the arrow at its top end points into the gap.
    const float endA = -80 * deg;
    const Vec2 end{kMid.x + r * std::cos(endA), kMid.y + r * std::sin(endA)};
    // The tangent of the ring at its end, in the direction of growing angles, which is clockwise
    // on the screen. At -80 degrees it points right and slightly down, into the gap.
    const Vec2 dir{-std::sin(endA), std::cos(endA)};
    sp.fill([=](Vec2 p) {
        float a = std::atan2(p.y - kMid.y, p.x - kMid.x) / deg; // y down: -90 is the top
        float ring = outline(circle(p, kMid, r), 6);
        // Works as a mask rather than a distance. Between -80 and -25 degrees the huge positive
        // value wins the intersection and removes the ring; elsewhere the huge negative one leaves
        // the ring as it is. The gap lies away from 180 degrees, where atan2 jumps.
        float gap = (a > -80 && a < -25) ? 1e3f : -1e3f;
        // The arrow's tip is 9 units past the ring's end and the head is 12 long, so its base
        // reaches 3 units back over the ring and no slit shows.
        return unite(intersect(ring, gap), arrowHead(p, end + dir * 9, dir, 12, 8.5f));
    }, kWhite);
    return sp.picture("ui/icon_restart");
}

Picture ArtKit::homeIcon() const {
    ShapePainter sp(kCell, kCell, scale_);
    sp.fill([](Vec2 p) {
        float roof = triangle(p, {32, 12}, {9, 33}, {55, 33}) - 2;
        float body = roundBox(p, {32, 42}, {15, 13}, 3);
        // The door reaches from y = 40 to 56, one unit below the wall's end at 55, so the cut is
        // open at the bottom. It is taken out after roof and wall are joined.
        float door = roundBox(p, {32, 48}, {4.5f, 8}, 2);
        return subtract(unite(roof, body), door);
    }, kWhite);
    return sp.picture("ui/icon_home");
}

Picture ArtKit::backIcon() const {
    ShapePainter sp(kCell, kCell, scale_);
    sp.fill([](Vec2 p) {
        // The shaft and both barbs end in (20, 32), so the round stroke ends blend into one point.
        // nextIcon() is the exact mirror image around x = 32, and a change here belongs there too.
        return unite(segment(p, {46, 32}, {20, 32}, 7), unite(segment(p, {20, 32}, {31, 21}, 7), segment(p, {20, 32}, {31, 43}, 7)));
    }, kWhite);
    return sp.picture("ui/icon_back");
}

Picture ArtKit::closeIcon() const {
    ShapePainter sp(kCell, kCell, scale_);
    sp.fill([](Vec2 p) { return unite(segment(p, {21, 21}, {43, 43}, 7), segment(p, {43, 21}, {21, 43}, 7)); }, kWhite);
    return sp.picture("ui/icon_close");
}

Picture ArtKit::nextIcon() const {
    ShapePainter sp(kCell, kCell, scale_);
    sp.fill([](Vec2 p) {
        return unite(segment(p, {18, 32}, {44, 32}, 7), unite(segment(p, {44, 32}, {33, 21}, 7), segment(p, {44, 32}, {33, 43}, 7)));
    }, kWhite);
    return sp.picture("ui/icon_next");
}

Picture ArtKit::videoIcon() const {
    ShapePainter sp(kCell, kCell, scale_);
    sp.fill([](Vec2 p) {
        float screen = roundBox(p, {28, 32}, {17, 14}, 4);
        float lens = triangle(p, {44, 32}, {55, 22}, {55, 42}) - 1.5f;
        float play = triangle(p, {23, 24}, {23, 40}, {36, 32}) - 0.5f;
        // The play sign is cut out of the screen before the lens is added, leaving a see-through
        // hole.
        return unite(subtract(screen, play), lens);
    }, kWhite);
    return sp.picture("ui/icon_video");
}

Picture ArtKit::playIcon() const {
    ShapePainter sp(kCell, kCell, scale_);
    // Subtracting 2.5 grows the triangle and rounds its corners by the same amount.
    sp.fill([](Vec2 p) { return triangle(p, {24, 18}, {24, 46}, {47, 32}) - 2.5f; }, kWhite);
    return sp.picture("ui/icon_play");
}

// A white glove-like hand with a soft ink rim, its index finger pointing up: the
// fingertip is at (38, 6) of 96 x 96 units, so a pointer's pivot is (0.4, 0.94).
Picture ArtKit::hand() const {
    ShapePainter sp(96, 96, scale_);
    using F = std::function<float(Vec2)>;
    // Painted in this order, so later parts lie over earlier ones. The type is std::function
    // because each lambda has its own type and an array needs a single one. The index finger's
    // stroke is 15 wide and starts at y = 13.5, which puts the fingertip at 13.5 - 7.5 = 6; moving
    // it means changing the pivot given above.
    const F parts[] = {
        [](Vec2 p) { return roundBox(p, {53, 66}, {20, 19}, 12); },                                       // palm
        [](Vec2 p) { return roundBox(p, {72, 60}, {6, 9}, 5.5f); },                                        // little finger
        [](Vec2 p) { return roundBox(p, {62, 54}, {7, 10}, 6.5f); },                                       // ring finger
        [](Vec2 p) { return roundBox(p, {50, 51}, {7.5f, 11}, 7); },                                       // middle finger
        [](Vec2 p) { return segment(p, {36, 72}, {23, 55}, 14); },                                         // thumb
        [](Vec2 p) { return segment(p, {38, 13.5f}, {39, 56}, 15); },                                      // index finger
        [](Vec2 p) { return roundBox(p, {54, 87}, {18, 5.5f}, 4); },                                      // the glove's cuff
    };
    // One joined shape, a little to the right and lower than the hand. A shadow for each part
    // would darken where they overlap.
    sp.shadow([](Vec2 p) { return unite(roundBox(p, {56, 73}, {21, 20}, 12), segment(p, {41, 18}, {42, 60}, 15)); },
              Color(0.1f, 0.12f, 0.2f, 0.25f), 6);
    // Each part inside its own ink rim, so the fingers and the cuff read as separate
    // pieces of one white glove (no colour of its own: the hand stays calm on any cell).
    for (const F& part : parts) {
        // The rim is the same part grown by 1.8 units, painted just before the part itself. It
        // also crosses the parts painted earlier, and that draws the lines between the fingers.
        sp.fill([&part](Vec2 p) { return part(p) - 1.8f; }, pal::lineBold);
        sp.fill(part, vertical(Color::white(), mix(Color::white(), pal::sky, 0.7f), 8, 88));
    }
    sp.fill([](Vec2 p) { return segment(p, {38, 14}, {38, 18}, 6); }, Color(1, 1, 1, 0.9f));
    return sp.picture("ui/hand");
}

Picture ArtKit::strike() const {
    ShapePainter sp(40, 40, scale_);
    sp.fill([](Vec2 p) { return segment(p, {7, 28}, {33, 12}, 4.5f); }, kWhite);
    return sp.picture("ui/strike");
}

Picture ArtKit::badge() const {
    ShapePainter sp(48, 48, scale_);
    sp.shadow([](Vec2 p) { return circle(p, {24, 26}, 20); }, Color(0.1f, 0.12f, 0.2f, 0.3f), 4);
    sp.fill([](Vec2 p) { return circle(p, {24, 24}, 21); }, Color::white());
    // The coloured disc is 3.5 units smaller than the white one, which leaves a white ring around
    // it.
    sp.fill([](Vec2 p) { return circle(p, {24, 24}, 17.5f); }, vertical(mix(pal::coral, Color::white(), 0.15f), pal::coral, 6, 42));
    sp.fill([](Vec2 p) { return unite(segment(p, {24, 14}, {24, 25}, 5.5f), circle(p, {24, 32.5f}, 3)); }, Color::white());
    return sp.picture("ui/badge");
}

// --- Buttons and panels ---

Picture ArtKit::button(float w, float h) const {
    ShapePainter sp(w, h, scale_);
    // The radius is 22 for tall buttons and shrinks for low ones, so it doesn't exceed half the
    // face: a height of 40 gives 18. The path is the same for every size; make() asks for 240 x
    // 88.
    float r = std::min(h * 0.5f - 2, 22.f);
    sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, h / 2 + 1.5f}, {w / 2 - 1, h / 2 - 2.5f}, r); }, Color(0.78f, 0.78f, 0.8f, 1));
    // Same size as the grey shape before it but 3 units higher, so a strip of grey stays visible
    // below as the button's edge.
    sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, h / 2 - 1.5f}, {w / 2 - 1, h / 2 - 2.5f}, r); }, vertical(Color::white(), Color(0.94f, 0.94f, 0.95f), 0, h));
    return sp.picture("ui/button");
}

Picture ArtKit::roundButton() const {
    ShapePainter sp(96, 96, scale_);
    sp.fill([](Vec2 p) { return circle(p, {48, 50}, 44); }, Color(0.78f, 0.78f, 0.8f, 1));
    sp.fill([](Vec2 p) { return circle(p, {48, 46}, 44); }, vertical(Color::white(), Color(0.94f, 0.94f, 0.95f), 0, 96));
    return sp.picture("ui/button_round");
}

Picture ArtKit::panel(float w, float h) const {
    ShapePainter sp(w, h, scale_);
    // The 10-unit margin around the panel leaves room on the canvas for the shadow to fade out.
    // The shadow is 4 units lower and slightly smaller, so it shows mostly below. slice() counts
    // this margin in.
    sp.shadow([=](Vec2 p) { return roundBox(p, {w / 2, h / 2 + 4}, {w / 2 - 14, h / 2 - 14}, 22); }, Color(0.1f, 0.12f, 0.2f, 0.22f), 12);
    sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, h / 2}, {w / 2 - 10, h / 2 - 10}, 24); }, pal::card);
    return sp.picture("ui/panel");
}

Picture ArtKit::shadowPanel(float w, float h) const {
    ShapePainter sp(w, h, scale_);
    sp.shadow([=](Vec2 p) { return roundBox(p, {w / 2, h / 2 + 6}, {w / 2 - 24, h / 2 - 24}, 18); }, Color(0.1f, 0.12f, 0.2f, 0.25f), 20);
    // A wider margin than in panel(), 16 units, goes with the larger and softer shadow. The path
    // says board_shadow, unlike the method's name.
    sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, h / 2}, {w / 2 - 16, h / 2 - 16}, 20); }, Color::white());
    return sp.picture("ui/board_shadow");
}

Picture ArtKit::card() const {
    const float s = 200;
    ShapePainter sp(s, s, scale_);
    sp.shadow([](Vec2 p) { return roundBox(p, {100, 107}, {82, 82}, 28); }, Color(0.1f, 0.12f, 0.2f, 0.28f), 14);
    // The box runs from 14 to 186. That margin and the radius of 30 add up to the 44 behind the 48
    // in slice().
    sp.fill([](Vec2 p) { return roundBox(p, {100, 100}, {86, 86}, 30); }, pal::card);
    return sp.picture("ui/card");
}

Picture ArtKit::tag() const {
    ShapePainter sp(48, 48, scale_);
    // Half a unit is left free on each side, so the edge isn't cut off by the canvas.
    sp.fill([](Vec2 p) { return roundBox(p, {24, 24}, {23.5f, 23.5f}, 10); }, Color::white());
    return sp.picture("ui/tag");
}

Picture ArtKit::keycap() const {
    ShapePainter sp(56, 56, scale_);
    // the key's sides below its face, as a key of a keyboard stands on its board
    sp.fill([](Vec2 p) { return roundBox(p, {28, 30}, {26.5f, 25}, 10); }, Color(0.42f, 0.45f, 0.52f, 1));
    // The face ends at y = 47.5 and the sides at 55, so 7.5 units of the side show below it.
    sp.fill([](Vec2 p) { return roundBox(p, {28, 25.5f}, {24.5f, 22}, 8); }, vertical(Color::white(), Color(0.9f, 0.91f, 0.94f), 4, 48));
    return sp.picture("ui/keycap");
}

Picture ArtKit::highlight() const {
    ShapePainter sp(96, 96, scale_);
    sp.fill([](Vec2 p) { return roundBox(p, {48, 48}, {45, 45}, 18); }, Color(1, 1, 1, 0.22f));
    sp.fill([](Vec2 p) { return outline(roundBox(p, {48, 48}, {44, 44}, 17), 4.5f); }, Color::white());
    return sp.picture("ui/highlight");
}

Picture ArtKit::toggleTrack() const {
    ShapePainter sp(128, 64, scale_);
    // A radius equal to half the height makes the box a pill. The shade that follows is one pill
    // minus another set 4 units lower: at the middle only the strip from y = 3 to 8 is left,
    // thinning out round the ends.
    sp.fill([](Vec2 p) { return roundBox(p, {64, 32}, {62, 30}, 30); }, Color::white());
    // A soft inner shade along the top, as if the pill were pressed into the card.
    sp.fill([](Vec2 p) { return intersect(roundBox(p, {64, 32}, {61, 29}, 29), -roundBox(p, {64, 36}, {60, 28}, 28)); },
            Color(0, 0, 0, 0.08f));
    return sp.picture("ui/toggle_track");
}

Picture ArtKit::toggleKnob() const {
    ShapePainter sp(64, 64, scale_);
    sp.shadow([](Vec2 p) { return circle(p, {32, 35}, 24); }, Color(0.1f, 0.12f, 0.2f, 0.35f), 6);
    sp.fill([](Vec2 p) { return circle(p, {32, 32}, 26); }, vertical(Color::white(), Color(0.95f, 0.95f, 0.96f), 6, 58));
    return sp.picture("ui/toggle_knob");
}

Picture ArtKit::segmentThumb() const {
    ShapePainter sp(128, 64, scale_);
    sp.shadow([](Vec2 p) { return roundBox(p, {64, 34}, {58, 26}, 26); }, Color(0.1f, 0.12f, 0.2f, 0.3f), 5);
    sp.fill([](Vec2 p) { return roundBox(p, {64, 32}, {59, 27}, 27); }, vertical(Color::white(), Color(0.93f, 0.93f, 0.94f), 6, 58));
    return sp.picture("ui/segment_thumb");
}

Picture ArtKit::sliderTrack() const {
    ShapePainter sp(64, 24, scale_);
    sp.fill([](Vec2 p) { return roundBox(p, {32, 12}, {31, 11}, 11); }, Color::white());
    return sp.picture("ui/slider_track");
}

Picture ArtKit::sliderHandle() const {
    ShapePainter sp(64, 64, scale_);
    sp.shadow([](Vec2 p) { return circle(p, {32, 35}, 24); }, Color(0.1f, 0.12f, 0.2f, 0.35f), 6);
    sp.fill([](Vec2 p) { return circle(p, {32, 32}, 26); }, Color::white());
    // Ring and dot are painted over the same white knob and shadow that toggleKnob() starts from,
    // though without its gradient.
    sp.fill([](Vec2 p) { return outline(circle(p, {32, 32}, 22), 4); }, pal::teal);
    sp.fill([](Vec2 p) { return circle(p, {32, 32}, 7); }, pal::teal);
    return sp.picture("ui/slider_handle");
}

Picture ArtKit::banner() const {
    const float w = 160, h = 100;
    ShapePainter sp(w, h, scale_);
    // The box is 20 units wider than the canvas on either side and also runs past its bottom. The
    // round corners fall outside, and only a straight upper edge is seen, at y = 64 - 48 = 16 for
    // the card painted next.
    sp.shadow([=](Vec2 p) { return roundBox(p, {w / 2, h / 2 + 14}, {w / 2 + 20, h / 2}, 16); }, Color(0.1f, 0.12f, 0.2f, 0.16f), 10);
    sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, h / 2 + 14}, {w / 2 + 20, h / 2 - 2}, 16); }, pal::card);
    sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, 13}, {w / 2, 0.75f}, 0); }, pal::line);
    return sp.picture("ui/banner");
}

// A card's small board: three columns and `rows` rows of cells, filled as the practice
// puzzle of that many rows is when solved (rows top first): a full line, a T, a ring.
Picture ArtKit::practiceBoard(int rows) const {
    // Out of range values are pulled to 1 or 3, which also keeps the lookup in filled within its
    // bounds.
    rows = rows < 1 ? 1 : rows > 3 ? 3 : rows;
    // Entries that aren't written out are false. The shorter boards read only their first 3 or 6.
    static const bool filled[3][9] = {{true, true, true},
                                      {true, true, true, false, true, false},
                                      {true, true, true, true, false, true, true, true, true}};
    const float c = 22, w = 3 * c + 8, h = 3 * c + 8;
    ShapePainter sp(w, h, scale_);
    // The canvas is always tall enough for three rows, 3 * 22 + 8 = 74, and shorter boards are
    // centred in it: one row starts at y = 26, three rows at 4. The pictures therefore share one
    // size.
    const float top = (h - c * float(rows)) / 2, left = 4;
    sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, top + c * float(rows) / 2}, {1.5f * c + 2, c * float(rows) / 2 + 2}, 4); }, pal::lineBold);
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < 3; ++k) {
            // The light cells are 20.5 wide on a pitch of 22, so 1.5 units of the dark base show
            // between them as grid lines. The lines aren't drawn themselves.
            Vec2 at{left + c * (float(k) + 0.5f), top + c * (float(r) + 0.5f)};
            sp.fill([=](Vec2 p) { return roundBox(p, at, {c / 2 - 0.75f, c / 2 - 0.75f}, 1.5f); }, pal::card);
            // For two rows, r = 1 and k = 1 read entry 4, the stem of the T.
            if (filled[rows - 1][r * 3 + k])
                sp.fill([=](Vec2 p) { return roundBox(p, at, {c / 2 - 3.5f, c / 2 - 3.5f}, 2.5f); }, pal::ink);
        }
    return sp.picture("ui/practice_" + std::to_string(rows));
}

// --- Museum ---

Picture ArtKit::museumWall() const {
    const float w = 375, h = 300;
    ShapePainter sp(w, h, scale_);
    sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, h / 2}, {w / 2, h / 2}, 0); }, [](Vec2 p) {
        // The cosine repeats every 24 units and is moved into the range 0 to 1. With the factor
        // 0.35 and the quarter of white, even the lightest stripe is less than a tenth of the way
        // to white.
        float stripe = 0.5f + 0.5f * std::cos(p.x * 3.14159265f / 12.f);
        return mix(pal::wall, mix(pal::wall, Color::white(), 0.25f), stripe * 0.35f);
    });
    sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, 10}, {w / 2, 10}, 0); }, mix(pal::wall, pal::wood, 0.35f));
    sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, 21}, {w / 2, 1.5f}, 0); }, mix(pal::wall, pal::wood, 0.6f));
    sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, h - 40}, {w / 2, 40}, 0); }, vertical(mix(pal::wall, pal::wood, 0.25f), mix(pal::wall, pal::wood, 0.4f), h - 80, h));
    // The rail lies across the upper edge of the panelling, y = 220, and has to follow it to cover
    // the seam.
    sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, h - 80}, {w / 2, 2}, 0); }, mix(pal::wall, pal::wood, 0.65f));
    for (int i = 0; i < 6; ++i) {
        // 62.5 is a sixth of the width and the first centre is half of that, so the distance to
        // the edge is the same at both ends.
        float cx = 31.25f + 62.5f * float(i);
        sp.fill([=](Vec2 p) { return outline(roundBox(p, {cx, h - 38}, {24, 26}, 3), 1.5f); }, mix(pal::wall, pal::wood, 0.55f));
    }
    return sp.picture("ui/museum_wall");
}

Picture ArtKit::museumFloor() const {
    const float w = 375, h = 120;
    ShapePainter sp(w, h, scale_);
    sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, h / 2}, {w / 2, h / 2}, 0); }, vertical(mix(pal::wood, Color::white(), 0.2f), pal::wood, 0, h));
    // Long boards: a seam between rows, a joint now and then, a little grain.
    for (int i = 0; i < 4; ++i) {
        float top = 30.f * float(i);
        // The first board has no seam, as its top is the edge of the picture.
        if (i > 0) sp.fill([=](Vec2 p) { return roundBox(p, {w / 2, top}, {w / 2, 0.8f}, 0); }, mix(pal::wood, Color::black(), 0.3f));
        // Joints start at 60, 157 or 254 by row and repeat every 190 units, so those of
        // neighbouring boards don't line up. The fourth row repeats the first.
        float joint = 60.f + 97.f * float(i % 3);
        for (float x = joint; x < w; x += 190)
            sp.fill([=](Vec2 p) { return roundBox(p, {x, top + 15}, {0.7f, 15}, 0); }, mix(pal::wood, Color::black(), 0.22f));
        // Two strokes per board, 9 and 20 units below its top and 140 long, moved 40 units to the
        // right with each board so that they don't form columns.
        for (int g = 0; g < 2; ++g) {
            float gy = top + 9 + 11 * float(g);
            sp.fill([=](Vec2 p) { return segment(p, {10 + 40.f * float(i), gy}, {150 + 40.f * float(i), gy + 1}, 0.6f); },
                    Color(pal::wood.r * 0.8f, pal::wood.g * 0.8f, pal::wood.b * 0.8f, 0.35f));
        }
    }
    return sp.picture("ui/museum_floor");
}

Picture ArtKit::museumFrame() const {
    const float s = 128;
    ShapePainter sp(s, s, scale_);
    sp.shadow([=](Vec2 p) { return subtract(roundBox(p, {64, 67}, {60, 60}, 3), roundBox(p, {64, 64}, {46, 46}, 0)); }, Color(0, 0, 0, 0.25f), 6);
    // Makes a square band between two half sizes around the centre. The inner lambda copies both,
    // since the parameters are gone once ring has returned.
    auto ring = [](float outer, float inner) {
        return [=](Vec2 p) { return subtract(roundBox(p, {64, 64}, {outer, outer}, 2), roundBox(p, {64, 64}, {inner, inner}, 0)); };
    };
    sp.fill(ring(60, 46), vertical(mix(pal::wood, Color::white(), 0.15f), mix(pal::wood, Color::black(), 0.15f), 4, 124));
    sp.fill(ring(55, 51), Color(1, 1, 1, 0.18f));
    // The gold band starts at 44 and ends at 47, one unit over the wood's inner edge at 46, so no
    // gap opens between them. The rings leave an opening of 88 x 88 units.
    sp.fill(ring(47, 44), pal::gold);
    return sp.picture("ui/museum_frame");
}

Picture ArtKit::museumEmptyFrame() const {
    const float s = 128;
    ShapePainter sp(s, s, scale_);
    sp.fill([](Vec2 p) {
        float box = outline(roundBox(p, {64, 64}, {54, 54}, 8), 3);
        // Dashes: keep the outline only where a slow wave is positive.
        float t = std::atan2(p.y - 64, p.x - 64);
        // The angle runs once round the frame, so the sine has 24 full waves and leaves 24 dashes.
        // A whole number is needed for the pattern to close where atan2 jumps from 180 to -180
        // degrees. Equal angles cover more of the edge near the corners, so the dashes there are
        // longer.
        return intersect(box, -std::sin(t * 24) * 6);
    }, mix(pal::wall, pal::wood, 0.6f));
    sp.fill([](Vec2 p) { return unite(segment(p, {64, 50}, {64, 78}, 5), segment(p, {50, 64}, {78, 64}, 5)); }, mix(pal::wall, pal::wood, 0.6f));
    return sp.picture("ui/museum_slot");
}

// Counts the poses themselves, so paths() and make() follow on their own when a frame is added to
// a state.
int ArtKit::visitorFrames(const std::string& state) { return int(poses(state).size()); }

Picture ArtKit::visitor(const std::string& state, int frame) const {
    auto ps = poses(state);
    if (ps.empty()) return {};
    // Wraps in both directions: with four frames, 5 becomes 1 and -1 becomes 3. The empty check
    // above must come first, or this would divide by zero. The name carries the wrapped number.
    frame = ((frame % int(ps.size())) + int(ps.size())) % int(ps.size());
    return paintFigure(scale_, ps[size_t(frame)], "ui/visitor/" + state + "_" + std::to_string(frame));
}

// --- The catalogue of pictures ---

std::vector<std::string> ArtKit::paths() {
    std::vector<std::string> out = {"ui/cell_yes", "ui/cell_cross", "ui/cell_error", "ui/cell_flash", "ui/cell_hint_flash",
                                    "ui/cell_plain"};
    // These ranges repeat the limits tested in make() and practiceTile(), and the widths repeat
    // those given to num() in the drawing methods.
    for (int i = 0; i < 15; ++i) out.push_back("ui/tiles/tile_" + num(i, 2));
    for (int i = 0; i < 9; ++i) out.push_back("ui/tiles5/tile_" + num(i, 1));
    for (int i = 15; i < 18; ++i) out.push_back("ui/practice/tile_" + num(i, 2));
    for (auto c : {"tl", "tr", "bl", "br"}) out.push_back(std::string("ui/corner_") + c);
    for (auto n : {"ui/heart", "ui/heart_empty", "ui/coin", "ui/icon_pen", "ui/icon_cross", "ui/switch_circle", "ui/switch_track",
                   "ui/lock", "ui/check", "ui/hint", "ui/button", "ui/button_round", "ui/panel", "ui/board_shadow",
                   "ui/museum_wall", "ui/museum_floor", "ui/museum_frame", "ui/museum_slot", "ui/icon_gear", "ui/icon_menu",
                   "ui/icon_restart", "ui/icon_home", "ui/icon_back", "ui/icon_close", "ui/icon_next", "ui/icon_video",
                   "ui/icon_play", "ui/hand", "ui/badge", "ui/strike", "ui/card", "ui/tag", "ui/keycap", "ui/highlight", "ui/toggle_track", "ui/toggle_knob",
                   "ui/segment_thumb", "ui/slider_track", "ui/slider_handle", "ui/banner", "ui/practice_1", "ui/practice_2", "ui/practice_3"})
        out.push_back(n);
    // A new state in poses() also has to be named here to be listed; its number of frames is
    // looked up.
    for (auto s : {"walk_r", "walk_l", "jump", "stand", "stand2"})
        for (int f = 0; f < visitorFrames(s); ++f) out.push_back("ui/visitor/" + std::string(s) + "_" + std::to_string(f));
    return out;
}

// An unknown path ends in an empty Picture rather than an error.
Picture ArtKit::make(const std::string& path) const {
    // Searching backwards from position 0 can only match at the very start, so this is a plain
    // prefix test.
    auto starts = [&](const char* prefix) { return path.rfind(prefix, 0) == 0; };
    auto tail = [&](const char* prefix) { return path.substr(std::string(prefix).size()); };
    if (path == "ui/cell_yes") return cellYes();
    if (path == "ui/cell_cross") return cellCross();
    if (path == "ui/cell_error") return cellError();
    if (path == "ui/cell_flash") return cellFlash();
    if (path == "ui/cell_hint_flash") return cellHintFlash();
    if (path == "ui/cell_plain") return cellPlain();
    if (starts("ui/tiles/tile_")) {
        int i = std::atoi(tail("ui/tiles/tile_").c_str());
        // tile10() doesn't check its index, so the limit has to be kept here.
        return i >= 0 && i < 15 ? tile10(i) : Picture{};
    }
    if (starts("ui/tiles5/tile_")) {
        int i = std::atoi(tail("ui/tiles5/tile_").c_str());
        return i >= 0 && i < 9 ? tile5(i) : Picture{};
    }
    if (starts("ui/practice/tile_")) return practiceTile(std::atoi(tail("ui/practice/tile_").c_str()));
    if (path == "ui/corner_tl") return corner(0);
    if (path == "ui/corner_tr") return corner(1);
    if (path == "ui/corner_bl") return corner(2);
    if (path == "ui/corner_br") return corner(3);
    if (path == "ui/heart") return heart(true);
    if (path == "ui/heart_empty") return heart(false);
    if (path == "ui/coin") return coin();
    if (path == "ui/icon_pen") return penIcon();
    if (path == "ui/icon_cross") return crossIcon();
    if (path == "ui/switch_circle") return switchCircle();
    if (path == "ui/switch_track") return switchTrack();
    if (path == "ui/lock") return lock();
    if (path == "ui/check") return check();
    if (path == "ui/hint") return hintBulb();
    // The sizes chosen here belong with slice(): with a height of 88 the button gets its full
    // radius of 22.
    if (path == "ui/button") return button(240, 88);
    if (path == "ui/button_round") return roundButton();
    if (path == "ui/panel") return panel(320, 320);
    if (path == "ui/board_shadow") return shadowPanel(256, 256);
    if (path == "ui/museum_wall") return museumWall();
    if (path == "ui/museum_floor") return museumFloor();
    if (path == "ui/museum_frame") return museumFrame();
    if (path == "ui/museum_slot") return museumEmptyFrame();
    if (path == "ui/icon_gear") return gearIcon();
    if (path == "ui/icon_menu") return menuIcon();
    if (path == "ui/icon_restart") return restartIcon();
    if (path == "ui/icon_home") return homeIcon();
    if (path == "ui/icon_back") return backIcon();
    if (path == "ui/icon_close") return closeIcon();
    if (path == "ui/icon_next") return nextIcon();
    if (path == "ui/icon_video") return videoIcon();
    if (path == "ui/icon_play") return playIcon();
    if (path == "ui/hand") return hand();
    if (path == "ui/badge") return badge();
    if (path == "ui/strike") return strike();
    if (path == "ui/card") return card();
    if (path == "ui/tag") return tag();
    if (path == "ui/keycap") return keycap();
    if (path == "ui/highlight") return highlight();
    if (path == "ui/toggle_track") return toggleTrack();
    if (path == "ui/toggle_knob") return toggleKnob();
    if (path == "ui/segment_thumb") return segmentThumb();
    if (path == "ui/slider_track") return sliderTrack();
    if (path == "ui/slider_handle") return sliderHandle();
    if (path == "ui/banner") return banner();
    if (starts("ui/practice_")) {
        int rows = std::atoi(tail("ui/practice_").c_str());
        // practiceBoard() would pull 7 down to 3 and return a picture named for three rows, so
        // other numbers are turned away first.
        return rows >= 1 && rows <= 3 ? practiceBoard(rows) : Picture{};
    }
    if (starts("ui/visitor/")) {
        std::string rest = tail("ui/visitor/");
        // Splits at the last underscore because a state may contain one itself: "walk_r_2" is
        // state "walk_r", frame 2.
        auto us = rest.rfind('_');
        if (us == std::string::npos) return {};
        std::string state = rest.substr(0, us);
        int frame = std::atoi(rest.substr(us + 1).c_str());
        // visitor() would wrap the number, so frames that don't exist are refused here. An unknown
        // state has 0 frames and fails the same test.
        if (frame < 0 || frame >= visitorFrames(state)) return {};
        return visitor(state, frame);
    }
    return {};
}

// The numbers are kept by hand, so a new margin or radius in a drawing method needs a new value
// here. For the button, 1 + 22 = 23 becomes 24; for the toggle track, 2 + 30 is 32. Paths not
// named give 0.
float ArtKit::slice(const std::string& path) {
    // Each is the picture's margin plus its corner radius, rounded up.
    if (path == "ui/button") return 24;
    if (path == "ui/panel") return 36;
    if (path == "ui/card") return 48;
    if (path == "ui/tag") return 12;
    if (path == "ui/keycap") return 18;
    if (path == "ui/highlight") return 24;
    if (path == "ui/toggle_track") return 32;
    if (path == "ui/segment_thumb") return 32;
    if (path == "ui/slider_track") return 12;
    if (path == "ui/banner") return 32;
    return 0;
}

// Draws each listed picture afresh on every call, in the order of paths(). A listed path without a
// branch in make() would still get an entry, with an empty picture.
std::vector<ArtPicture> ArtKit::all() const {
    std::vector<ArtPicture> out;
    for (auto& p : paths()) out.push_back({p, make(p)});
    return out;
}

} // namespace platform
