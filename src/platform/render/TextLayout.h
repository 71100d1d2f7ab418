// Lays out styled text in a box: runs of text with their own size and colour, line
// breaks at "\n", wrapping at spaces and between Japanese characters, best fit
// (the largest size from a range that fits the box) and alignment. Positions come
// out in device pixels, so glyphs land on whole pixels and stay sharp.
#pragma once

#include "platform/engine/Math.h"

#include <string>
#include <vector>

namespace platform {

class Font;

// One run of text in one style (the UI toolkit's markup runs convert to these).
struct StyledRun {
    std::string text;     // UTF-8; "\n" breaks the line
    float size = 32;      // design units
    Color color;
    bool newLine = false; // the run starts on a new line
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextBox {
    float width = 100, height = 100;    // design units
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;                   // break lines that are wider than the box
    bool bestFit = false;               // scale every run so the text fits the box
    float baseSize = 32;                // the size the runs' sizes are relative to, for best fit
    float minSize = 10, maxSize = 40;   // the range best fit chooses from
    float lineSpacing = 1;
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    int pixelSize = 0;
    float x = 0, y = 0;   // the glyph picture's top-left, pixels from the box's top-left (y down)
    Color color;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;   // spaces left out
    float width = 0, height = 0;       // pixels the text covers
    int lines = 0;
    float sizeFactor = 1;              // what best fit scaled the runs by
    bool fits = true;                  // the text fits the box
};

// Lays out `runs` in `box` at `deviceScale` pixels per design unit.
TextLayout layoutText(Font& font, const std::vector<StyledRun>& runs, const TextBox& box, float deviceScale);

// May a line break come between a and b? (after spaces, around CJK characters, never
// before closing punctuation)
bool canBreakBetween(char32_t a, char32_t b);

} // namespace platform
