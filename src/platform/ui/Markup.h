// Inline markup of text labels, parsed into styled runs for the renderer:
//   <size=N>...</size>           font size N (a number) for the enclosed text
//   <color='#RRGGBB'>...</color> colour for the enclosed text; also #RRGGBBAA, "..." or no quotes
//   a line break                 the newline character, or the two characters \ n
// Tags nest; a closing tag ends the innermost open tag of its kind. A tag that is not
// one of these, a malformed one, or a closing tag with nothing open is shown as text.
// A tag left open styles the text up to the end.
#pragma once

#include "platform/engine/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextRun {
    std::string text; // UTF-8, no line breaks
    float size = 0;
    Color color{};
    bool newLine = false; // this run starts a new line
    bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs of one style each. Adjacent text with the same style is one
// run; each line break starts a new run (an empty one for an empty line).
std::vector<TextRun> parseMarkup(std::string_view text, float baseSize, Color baseColor);
// The text without its tags (line breaks as '\n'), as a reader would see it.
std::string stripMarkup(std::string_view text);
// "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nullopt when malformed.
std::optional<Color> parseHexColor(std::string_view text);

} // namespace platform
