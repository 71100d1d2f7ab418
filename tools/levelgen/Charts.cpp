// The generator's pictures for people: the difficulty curve and the contact sheet.
#include "levelgen/Catalogue.h"

#include <algorithm>
#include <string>

namespace levelgen {

namespace {

// Digits 3 pixels wide and 5 high, top row first, one bit a pixel (left bit first).
constexpr std::uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Clips the rectangle to the picture on all four sides, so callers may draw partly or wholly
// outside it. An empty or fully clipped rectangle draws nothing.
void fill(platform::Picture& p, int x, int y, int w, int h, std::uint32_t rgb) {
    for (int yy = std::max(0, y); yy < std::min(p.height, y + h); ++yy) {
        std::uint8_t* row = p.rowTopDown(yy);
        for (int xx = std::max(0, x); xx < std::min(p.width, x + w); ++xx) {
            row[xx * 4 + 0] = std::uint8_t(rgb >> 16);
            row[xx * 4 + 1] = std::uint8_t(rgb >> 8);
            row[xx * 4 + 2] = std::uint8_t(rgb);
            row[xx * 4 + 3] = 255;
        }
    }
}

// A number with its top left at (x, y), `scale` pixels a font pixel.
void number(platform::Picture& p, int x, int y, int value, int scale, std::uint32_t rgb) {
    // The value must not be negative, as a minus sign would index outside the digit table.
    std::string text = std::to_string(value);
    for (char ch : text) {
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (kDigits[ch - '0'][r] >> (2 - c) & 1) fill(p, x + c * scale, y + r * scale, scale, scale, rgb);
        // Three columns for the digit and one for the gap, so at scale 2 each digit takes 8
        // pixels.
        x += 4 * scale;
    }
}

platform::Picture blank(int w, int h, std::uint32_t rgb) {
    platform::Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(std::size_t(w) * h * 4, 255);
    fill(p, 0, 0, w, h, rgb);
    return p;
}

std::uint32_t tierColour(Tier tier) {
    switch (tier) {
    case Tier::Overlap: return 0x66bb6a;
    case Tier::Edge: return 0xffa726;
    case Tier::Chains: return 0xe53935;
    }
    // Reached only for a value outside the three named tiers, which is drawn grey.
    return 0x888888;
}

} // namespace

platform::Picture curvePicture(const std::vector<Level>& levels) {
    constexpr int kBar = 5, kGap = 1, kHeight = 220, kLeft = 34, kBottom = 24, kTop = 10;
    // Starting at 1 keeps the divisions by top valid when there are no levels or all scores are 0.
    int top = 1;
    for (auto& level : levels)
        top = std::max(top, level.difficulty.score);
    const int n = int(levels.size());
    auto p = blank(kLeft + n * (kBar + kGap) + 10, kTop + kHeight + kBottom, 0xffffff);
    const int base = kTop + kHeight;
    // Score lines every 50, labelled on the left.
    for (int s = 0; s <= top; s += 50) {
        // Scaled so that the highest score fills the whole height. With top = 200, the line for 50
        // lies 50 * 220 / 200 = 55 pixels above the base, at y = 175.
        int y = base - s * kHeight / top;
        fill(p, kLeft - 3, y, p.width - kLeft, 1, s ? 0xe0e0e0 : 0x424242);
        // A digit at scale 2 is 10 pixels high, so moving up by 5 centres the label on its line.
        number(p, 2, y - 5, s, 2, 0x616161);
    }
    for (int i = 0; i < n; ++i) {
        auto& d = levels[i].difficulty;
        // At least one pixel, so that a level with score 0 still shows its tier colour.
        int h = std::max(1, d.score * kHeight / top);
        int x = kLeft + i * (kBar + kGap);
        fill(p, x, base - h, kBar, h, tierColour(d.tier));
        // Ten bars take 60 pixels and a five digit number at scale 2 takes 40, so labels ten
        // levels apart do not run together even for bonus numbers.
        if (levels[i].number % 10 == 0 || levels[i].number == 1) {
            fill(p, x + kBar / 2, base + 1, 1, 4, 0x424242);
            number(p, x - 4, base + 7, levels[i].number, 2, 0x424242);
        }
        // Where the board grows from 5x5 to 10x10.
        if (i > 0 && levels[i].art.side != levels[i - 1].art.side) fill(p, x - 1, kTop, 1, kHeight, 0x90a4ae);
    }
    return p;
}

platform::Picture contactSheet(const std::vector<Level>& levels) {
    // Each tile: the number, the reveal picture and the filled cells alone, 60 pixels each.
    constexpr int kPic = 60, kPad = 6, kLabel = 16, kColumns = 6;
    const int tileW = 2 * kPic + 3 * kPad, tileH = kLabel + kPic + kPad;
    // Rounds up, so that a part-filled last row gets its space: 7 levels give (7 + 5) / 6 = 2
    // rows.
    const int rows = (int(levels.size()) + kColumns - 1) / kColumns;
    // An empty list still gets one row of background, so the picture never has a height of 0.
    auto p = blank(kColumns * tileW, std::max(1, rows) * tileH, 0x9e9e9e);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& art = levels[i].art;
        const int x = int(i % kColumns) * tileW + kPad, y = int(i / kColumns) * tileH + kPad;
        number(p, x, y, levels[i].number, 2, 0x000000);
        // Gives 12 pixels for a 5x5 level and 6 for a 10x10 one. Both sides divide 60, so the two
        // pictures fill their tiles exactly.
        const int cell = kPic / art.side;
        for (int r = 0; r < art.side; ++r)
            for (int c = 0; c < art.side; ++c) {
                fill(p, x + c * cell, y + kLabel + r * cell, cell, cell, art.colourAt(r, c));
                // A character without a palette entry counts as not filled and is drawn white.
                auto* e = art.entry(art.rows[r][c]);
                fill(p, x + kPic + kPad + c * cell, y + kLabel + r * cell, cell, cell,
                     e && e->filled ? 0x212121 : 0xffffff);
            }
    }
    return p;
}

} // namespace levelgen
