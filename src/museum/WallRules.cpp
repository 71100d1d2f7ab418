#include "museum/WallRules.h"

#include <algorithm>

namespace WallRules {

std::optional<int> wallOf(const Walls& walls, const std::string& imageName) {
    for (int i = 0; i < int(walls.size()); ++i)
        if (walls[std::size_t(i)] == imageName) return i;
    return std::nullopt;
}

HangResult hangOnWall(Walls& walls, int selected, const std::string& imageName) {
    if (selected < 0 || selected >= int(walls.size()) || imageName.empty()) return {};
    const auto from = wallOf(walls, imageName);
    if (from == selected) return {};
    if (!from) {
        walls[std::size_t(selected)] = imageName;
        return {HangChange::Hung, -1};
    }
    std::swap(walls[std::size_t(selected)], walls[std::size_t(*from)]);
    return {HangChange::Swapped, *from};
}

bool hangOnFirstEmptyWall(Walls& walls, const std::string& imageName) {
    // Look at every wall first: a picture already hanging behind an empty wall must not
    // be hung a second time.
    if (imageName.empty() || wallOf(walls, imageName)) return false;
    for (auto& wall : walls) {
        if (wall.empty()) {
            wall = imageName;
            return true;
        }
    }
    return false;
}

float pickerScrollPosition(float entryCentreX, float contentWidth, float viewportWidth) {
    const float travel = contentWidth - viewportWidth;
    if (!(travel > 0)) return 0.f; // it all fits: nothing to scroll
    return std::clamp((entryCentreX - viewportWidth / 2) / travel, 0.f, 1.f);
}

} // namespace WallRules
