/*
 * Measures pictures for the catalogue checks: how alike two grids are, how full one is, how
 * clearly its outline stands out and which colours it shows. The functions keep no state between
 * calls and report numbers or names, leaving it to the caller to accept or reject. Colour distance
 * goes from RGB through Lab to the CIEDE2000 formula, which outlineContrast applies to each border
 * between filled and empty. Colour naming works on hue, saturation and brightness instead, and
 * takes only lightness from Lab.
 */
#include "levelgen/Checks.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace levelgen {

int nearCopyLimit(int side) { return side * side * 6 / 100; }

GridDistance gridDistance(const solver::Bitmap& a, const solver::Bitmap& b) {
    static const char* const kTurns[8] = {"as drawn",        "turned 90°",          "turned 180°",
                                          "turned 270°",     "mirrored",            "mirrored and turned 90°",
                                          "mirrored and turned 180°", "mirrored and turned 270°"};
    // Starts one above the largest possible count, so the first turn always replaces it. Grids
    // that cannot be compared return this value, which no limit based on their size reaches.
    GridDistance best{a.width * a.height + 1, ""};
    if (a.width != b.width || a.height != b.height || a.width != a.height) return best;
    const int n = a.width;
    // t below 4 is the number of quarter turns, and from 4 on the same turns after a mirror: t = 6
    // is mirrored and turned twice. Together these are all eight symmetries of a square.
    for (int t = 0; t < 8; ++t) {
        int differ = 0;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                int rr = r, cc = t >= 4 ? n - 1 - c : c; // mirror first, then turn
                for (int k = 0; k < t % 4; ++k) {
                    // In a 5x5 grid the corner (0, 0) goes to (0, 4), then (4, 4), then (4, 0).
                    // Both new values are worked out before either is stored, as each needs the
                    // old pair.
                    int nr = cc, nc = n - 1 - rr; // a quarter turn clockwise
                    rr = nr;
                    cc = nc;
                }
                differ += a.at(r, c) != b.at(rr, cc);
            }
        // Only a strictly smaller count replaces the best, so identical grids are reported as
        // drawn even when they are symmetrical.
        if (differ < best.cells) best = {differ, kTurns[t]};
    }
    return best;
}

int filledPercent(const solver::Bitmap& answer) {
    int filled = 0;
    for (auto v : answer.cells)
        filled += v;
    return answer.cells.empty() ? 0 : filled * 100 / int(answer.cells.size());
}

namespace {

struct Lab {
    double l, a, b;
};

Lab toLab(std::uint32_t rgb) {
    // Undoes the sRGB curve, as the matrix below is valid for linear light only.
    auto linear = [](int v) {
        double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    double r = linear(int(rgb >> 16 & 0xff)), g = linear(int(rgb >> 8 & 0xff)), b = linear(int(rgb & 0xff));
    // Dividing by the white point makes pure white come out as 1, 1, 1, and so as lightness 100
    // with a and b practically 0.
    double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

constexpr double kPi = 3.14159265358979323846;
double degrees(double rad) { return rad * 180 / kPi; }
double radians(double deg) { return deg * kPi / 180; }

} // namespace

double deltaE2000(std::uint32_t rgbA, std::uint32_t rgbB) {
    const Lab p = toLab(rgbA), q = toLab(rgbB);
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean = (c1 + c2) / 2;
    const double c7 = std::pow(cMean, 7);
    // Raises the a axis for dull colours and fades out for strong ones. The added 25 to the 7th
    // keeps the divisor above zero for two greys.
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.l - p.l, dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        // Takes the short way round the circle: from 350 to 10 degrees the difference is -340,
        // which becomes 20.
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));
    const double lMean = (p.l + q.l) / 2, cpMean = (cp1 + cp2) / 2;
    // If one colour is a pure grey its hue is 0, so the sum is simply the hue of the other and
    // must not be halved.
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        // The mean has to lie on the short arc as well. For 350 and 10 the plain mean would be
        // 180, the opposite side; the branch below gives (360 - 360) / 2 = 0.
        if (std::abs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean)) +
                     0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    // Couples the chroma and hue differences, which matters mainly for strong blues, as dTheta
    // peaks at hue 275 and fades quickly on both sides.
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

OutlineContrast outlineContrast(const ArtFile& art) {
    OutlineContrast out;
    out.worst = 1e9;
    auto filledAt = [&](int r, int c) {
        auto* e = art.entry(art.rows[r][c]);
        return e && e->filled;
    };
    // Past the picture's edge lies its background: the empty colour most cells use.
    std::map<std::uint32_t, int> emptyUse;
    for (int r = 0; r < art.side; ++r)
        for (int c = 0; c < art.side; ++c)
            if (!filledAt(r, c)) ++emptyUse[art.colourAt(r, c)];
    std::uint32_t outside = 0;
    bool hasOutside = false;
    // Only unfilled palette colours qualify, and a tie goes to the one listed first. If the
    // palette has none, hasOutside stays false and borders along the picture's rim are not
    // counted.
    for (auto& e : art.palette)
        if (!e.filled && (!hasOutside || emptyUse[e.rgb] > emptyUse[outside])) {
            outside = e.rgb;
            hasOutside = true;
        }
    auto inside = [&](int r, int c) { return r >= 0 && c >= 0 && r < art.side && c < art.side; };
    std::map<std::pair<std::uint32_t, std::uint32_t>, double> cache;
    auto edge = [&](int r1, int c1, int r2, int c2) {
        bool f1 = inside(r1, c1) && filledAt(r1, c1), f2 = inside(r2, c2) && filledAt(r2, c2);
        // Only a border between filled and empty is part of the outline. Two places outside the
        // picture also compare equal and drop out here.
        if (f1 == f2) return;
        if ((!inside(r1, c1) || !inside(r2, c2)) && !hasOutside) return;
        auto colour = [&](int r, int c) { return inside(r, c) ? art.colourAt(r, c) : outside; };
        const std::uint32_t x = colour(r1, c1), y = colour(r2, c2);
        // The smaller colour goes first, so a pair shares one cache entry whichever side is
        // filled. A picture has few colours but many borders, so most lookups save a costly
        // distance.
        const std::pair<std::uint32_t, std::uint32_t> key{std::min(x, y), std::max(x, y)};
        auto it = cache.find(key);
        if (it == cache.end()) it = cache.emplace(key, deltaE2000(key.first, key.second)).first;
        ++out.edges;
        if (it->second < kClearDeltaE) ++out.weak;
        out.worst = std::min(out.worst, it->second);
    };
    // Starting at -1 brings in the left and top rim, while the right and bottom rim come from
    // looking one step ahead. Each neighbouring pair is visited once, so a lone filled cell gives
    // four edges.
    for (int r = -1; r < art.side; ++r)
        for (int c = -1; c < art.side; ++c) {
            if (r >= 0) edge(r, c, r, c + 1);
            if (c >= 0) edge(r, c, r + 1, c);
        }
    // Replaces the large starting value when nothing was measured.
    if (out.edges == 0) out.worst = 0;
    return out;
}

std::string unusedPaletteKeys(const ArtFile& art) {
    std::string unused;
    for (auto& e : art.palette) {
        bool used = std::any_of(art.rows.begin(), art.rows.end(),
                                [&](const std::string& row) { return row.find(e.key) != std::string::npos; });
        if (!used) unused += e.key;
    }
    return unused;
}

std::string colourName(std::uint32_t rgb) {
    const double r = (rgb >> 16 & 0xff) / 255.0, g = (rgb >> 8 & 0xff) / 255.0, b = (rgb & 0xff) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    // Black has a maximum of 0, so its saturation is set to 0 instead of dividing by it.
    const double v = mx, s = mx == 0 ? 0 : (mx - mn) / mx;
    const double lightness = toLab(rgb).l;
    if (v < 0.2) return "black";
    // Greys leave here, so below this line the maximum and minimum differ and the hue can be
    // divided by d.
    if (s < 0.18) return lightness > 85 ? "white" : lightness < 25 ? "black" : "grey";
    double h = 0;
    const double d = mx - mn;
    if (mx == r)
        h = 60 * std::fmod((g - b) / d + 6, 6.0);
    else if (mx == g)
        h = 60 * ((b - r) / d + 2);
    else
        h = 60 * ((r - g) / d + 4);
    if (h >= 345 || h < 12) return (s < 0.5 && v > 0.8) ? "pink" : "red";
    // Brown is a dark orange or yellow: 0x804000 has hue 30 and brightness 0.5, so it is brown,
    // while a brighter tone of that hue is orange.
    if (h < 40) return v < 0.6 ? "brown" : "orange";
    if (h < 70) return v < 0.55 ? "brown" : "yellow";
    if (h < 170) return "green";
    if (h < 260) return "blue";
    if (h < 290) return "purple";
    return lightness >= 50 ? "pink" : "purple";
}

MainColour mainColour(const ArtFile& art) {
    std::map<char, int> counts;
    int filled = 0;
    for (auto& row : art.rows)
        for (char ch : row)
            if (auto* e = art.entry(ch); e && e->filled) {
                ++counts[ch];
                ++filled;
            }
    MainColour best;
    int most = 0;
    // Counts are kept per palette key, so two shades of one colour compete instead of adding up.
    // Walking the palette makes ties go to the entry listed first. With no filled cell the colour
    // keeps its default and the share is 0.
    for (auto& e : art.palette)
        if (e.filled && counts[e.key] > most) {
            most = counts[e.key];
            best.rgb = e.rgb;
        }
    best.percent = filled ? most * 100 / filled : 0;
    return best;
}

bool pictureIs(const ArtFile& art, const std::string& colour) {
    int filled = 0, named = 0;
    for (auto& row : art.rows)
        for (char ch : row)
            if (auto* e = art.entry(ch); e && e->filled) {
                ++filled;
                // Cells are counted by colour name, so different shades of red add up here, unlike
                // in mainColour.
                named += colourName(e->rgb) == colour;
            }
    // Without the first test a picture with no filled cell would match every colour, as 0 >= 0
    // holds.
    return filled > 0 && named * 100 >= kColourSharePercent * filled;
}

} // namespace levelgen
