// Where artworks hang on the museum's three walls. An artwork hangs on one wall at
// most: hanging it on another wall moves it there and the picture it replaces takes
// its old place (an empty wall included).
#pragma once

#include <array>
#include <optional>
#include <string>

namespace WallRules {

using Walls = std::array<std::string, 3>; // picture names; "" = empty wall

// The wall that holds `imageName`, if any.
std::optional<int> wallOf(const Walls& walls, const std::string& imageName);

// What hanging an owned artwork on the selected wall did.
enum class HangChange { None, Hung, Swapped };
struct HangResult {
    HangChange change = HangChange::None;
    int from = -1; // Swapped: the wall the artwork came from, which now holds the old picture
};
// The player hangs `imageName` on wall `selected` (0 to 2). None when it already hangs
// there or `selected` is no wall.
HangResult hangOnWall(Walls& walls, int selected, const std::string& imageName);

// A solved starter level hangs its picture by itself: on the first empty wall, unless
// it already hangs somewhere. True when the walls changed.
bool hangOnFirstEmptyWall(Walls& walls, const std::string& imageName);

// The picker's horizontal scroll position (0 = left) that brings the entry of the
// selected wall's artwork into view, centred where the ends allow: the entry's centre
// `entryCentreX` from the content's left edge, in content `contentWidth` wide seen
// through a viewport `viewportWidth` wide. The left end when it all fits.
float pickerScrollPosition(float entryCentreX, float contentWidth, float viewportWidth);

} // namespace WallRules
