/*
 * Computes what the level menu shows and where it scrolls. visitRange yields the indices that
 * refreshMenu walks, and the openingPos found there is the kind of index visitRange and
 * scrollPosition take.
 */
#include "game/MenuRules.h"

#include <algorithm>

namespace MenuRules {

// With 20 levels, a later build at openingPos 5 visits 4 to 7, at 0 visits 0 to 2 and at 20 visits
// 19 and 20.
MenuRange visitRange(bool firstBuild, int openingPos, int levelCount) {
    if (firstBuild) return {0, levelCount};
    // The level just played and the one after it; the rest has not changed.
    return {std::max(0, openingPos - 1), std::min(levelCount, openingPos + 2)};
}

MenuRefresh refreshMenu(MenuRange range, int levelCount,
                        const std::function<Tavoro::LevelStatus(int)>& statusOf) {
    MenuRefresh out;
    bool found = false;
    for (int i = range.first; i <= range.last; ++i) {
        const bool isRandom = i == levelCount;
        const Tavoro::LevelStatus s = statusOf(i);
        // Saved statuses Solved, Solved, NotOpen make entry 2 Solving and bouncing, with
        // openingPos 1. Once found is set, later levels keep their saved status.
        if (found || (s == Tavoro::LevelStatus::Solved && !isRandom)) {
            out.entries.push_back({i, isRandom ? Tavoro::LevelStatus::NotOpen : s, false});
            if (!found) out.openingPos = i;
        } else {
            out.entries.push_back({i, Tavoro::LevelStatus::Solving, true});
            found = true;
        }
    }
    return out;
}

float scrollPosition(int openingPos, int levelCount) {
    const float n = float(levelCount);
    float base = 0, offset = 0;
    if (openingPos >= 9) {
        base = float(openingPos);
        offset = 0.5f;
    }
    // For 30 levels, position 12 gives (0.5 + 18 / 3) / 10 = 0.65. Position 25 is above 21, so
    // base becomes 30 and the result 0, the bottom.
    if (base > n - 9) {
        base = n;
        offset = 0;
    }
    const int rows = levelCount / kEntriesPerRow;
    if (rows <= 0) return 1.f;
    return std::clamp((offset + (n - base) / 3.f) / float(rows), 0.f, 1.f);
}

std::optional<std::string> completionTimeChange(bool lastLevelSolved, std::string_view stored,
                                                platform::DateTime utcNow) {
    const bool set = !stored.empty();
    if (lastLevelSolved && !set) return utcNow.format("yyyy/MM/dd HH:mm:ss");
    if (!lastLevelSolved && set) return std::string();
    return std::nullopt;
}

} // namespace MenuRules
