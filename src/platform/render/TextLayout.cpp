/*
 * Flattens the styled runs into one array of characters with pixel sizes, breaks it greedily into
 * lines, measures the lines and then places their glyphs by the box's alignment. All of that is
 * one attempt at one size factor; best fit repeats it at smaller sizes until the result fits. The
 * box is scaled on entry, so widths and positions are device pixels throughout.
 */
#include "platform/render/TextLayout.h"

#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x30FF);
}

bool noBreakBefore(char32_t c) {
    static const char32_t list[] = {U'、', U'。', U'，', U'．', U'）', U'」', U'』', U'！', U'？', U'ー', U'ッ', U'っ',
                                    U'ゃ', U'ゅ', U'ょ', U'ャ', U'ュ', U'ョ', U'…', U'・', U'：', U'；', U')', U'!',
                                    U'?', U'.', U',', U':', U';'};
    return std::find(std::begin(list), std::end(list), c) != std::end(list);
}

struct Char {
    char32_t cp;
    int px;
    Color color;
};

struct Line {
    size_t begin = 0, end = 0; // chars [begin, end)
    float width = 0;
    int ascent = 0, skip = 0;
};

} // namespace

// The ban on b wins even after a space. Within a run of spaces only the place after the last one
// counts, so the break falls right before the next word.
bool canBreakBetween(char32_t a, char32_t b) {
    if (noBreakBefore(b)) return false;
    if (a == U' ' || a == U'\t' || a == U'\u3000') return b != U' ';
    return isWide(a) || isWide(b);
}

TextLayout layoutText(Font& font, const std::vector<StyledRun>& runs, const TextBox& box, float deviceScale) {
    const float boxW = box.width * deviceScale, boxH = box.height * deviceScale;

    auto attempt = [&](float factor) {
        std::vector<Char> chars;
        for (auto& run : runs) {
            int px = std::max(1, int(std::lround(run.size * factor * deviceScale)));
            if (run.newLine) chars.push_back({U'\n', px, run.color});
            for (char32_t cp : decodeUtf8(run.text))
                if (cp != U'\r') chars.push_back({cp, px, run.color});
        }
        std::vector<float> adv(chars.size());
        for (size_t i = 0; i < chars.size(); ++i) adv[i] = chars[i].cp == U'\n' ? 0.f : float(font.advance(chars[i].cp, chars[i].px));

        // Break into lines.
        std::vector<Line> lines;
        Line cur;
        size_t lastBreak = 0; // a char index where a new line may start (0: none yet)
        // Closes the line at `end` and starts the next at `next`: a newline passes i and i + 1 to
        // drop itself, a wrap passes one index twice so that character opens the next line.
        auto finish = [&](size_t end, size_t next) {
            cur.end = end;
            while (cur.end > cur.begin && chars[cur.end - 1].cp == U' ') --cur.end; // trailing spaces
            cur.width = 0;
            for (size_t k = cur.begin; k < cur.end; ++k) cur.width += adv[k];
            lines.push_back(cur);
            cur = Line{};
            cur.begin = next;
            lastBreak = 0;
        };
        for (size_t i = 0; i < chars.size(); ++i) {
            if (chars[i].cp == U'\n') {
                finish(i, i + 1);
                continue;
            }
            if (i > cur.begin && canBreakBetween(chars[i - 1].cp, chars[i].cp)) lastBreak = i;
            float w = 0;
            for (size_t k = cur.begin; k <= i; ++k) w += adv[k];
            // A space may hang over the edge, as finish() trims it. Requiring i > cur.begin gives
            // each wrapped line at least one character, so a box narrower than a glyph still makes
            // progress.
            if (box.wrap && w > boxW + 0.5f && i > cur.begin && chars[i].cp != U' ') {
                // With no break place after the line's start, the word is cut before character i.
                size_t at = lastBreak > cur.begin ? lastBreak : i;
                finish(at, at);
                while (cur.begin < chars.size() && chars[cur.begin].cp == U' ') ++cur.begin; // leading spaces
                // Re-scan from the new line start for break opportunities up to i.
                for (size_t k = cur.begin + 1; k <= i && k < chars.size(); ++k)
                    if (canBreakBetween(chars[k - 1].cp, chars[k].cp)) lastBreak = k;
            }
        }
        finish(chars.size(), chars.size());

        // Metrics and placement.
        TextLayout out;
        out.sizeFactor = factor;
        int fallbackPx = std::max(1, int(std::lround((runs.empty() ? box.baseSize : runs.back().size) * factor * deviceScale)));
        float total = 0;
        for (auto& l : lines) {
            int asc = 0, skip = 0;
            for (size_t k = l.begin; k < l.end; ++k) {
                auto m = font.metrics(chars[k].px);
                asc = std::max(asc, m.ascent);
                skip = std::max(skip, m.lineSkip);
            }
            // An empty line, as between two newlines, has no character to measure and takes its
            // height from the last run's size.
            if (skip == 0) {
                auto m = font.metrics(fallbackPx);
                asc = m.ascent, skip = m.lineSkip;
            }
            l.ascent = asc;
            l.skip = int(std::lround(float(skip) * box.lineSpacing));
            total += float(l.skip);
            out.width = std::max(out.width, l.width);
        }
        out.height = total;
        out.lines = int(lines.size());
        out.fits = total <= boxH + 0.5f && out.width <= boxW + 0.5f;
        // Text taller than the box gets a negative start: 120 pixels in 100 begin at -10 for
        // Middle and -20 for Bottom.
        float vy = box.vAlign == VAlign::Top ? 0 : box.vAlign == VAlign::Middle ? (boxH - total) / 2 : boxH - total;
        float y = std::round(vy);
        for (auto& l : lines) {
            float x = box.hAlign == HAlign::Left ? 0 : box.hAlign == HAlign::Center ? (boxW - l.width) / 2 : boxW - l.width;
            x = std::round(x);
            for (size_t k = l.begin; k < l.end; ++k) {
                if (chars[k].cp != U' ') {
                    auto m = font.metrics(chars[k].px);
                    // Mixed sizes share a baseline: on a line of ascent 30, a glyph of ascent 20
                    // goes 10 pixels lower.
                    out.glyphs.push_back({chars[k].cp, chars[k].px, x, y + float(l.ascent - m.ascent), chars[k].color});
                }
                x += adv[k];
            }
            y += float(l.skip);
        }
        return out;
    };

    if (!box.bestFit || box.baseSize <= 0) return attempt(1);
    float hi = std::max(box.minSize, box.maxSize), lo = std::max(1.f, std::min(box.minSize, box.maxSize));
    // Sizes fall in whole steps, so the first fit is the largest: a range of 10 to 40 tries 40
    // down to 11 here. With baseSize 32, trying 16 halves every run, keeping their proportions.
    // The lower end is returned whether it fits or not, and `fits` tells which.
    for (float s = std::floor(hi); s > lo; s -= 1) {
        TextLayout l = attempt(s / box.baseSize);
        if (l.fits) return l;
    }
    return attempt(lo / box.baseSize);
}

} // namespace platform
