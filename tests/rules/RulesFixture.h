// Small catalogues and offers for the rules tests.
#pragma once

#include "board/TavoroLevel.h"
#include "museum/MuseumItemData.h"

#include <cstdio>
#include <string>
#include <vector>

namespace rules_test {

inline std::string pictureName(int stageNo) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d.png", stageNo);
    return buffer;
}

inline TavoroLevel level(int stageNo, int side = 10) {
    return TavoroLevel(stageNo, "level" + std::to_string(stageNo), "jp", "en", Grid<int>(side, side, 1),
                       pictureName(stageNo));
}

// Stages 1 .. n in catalogue order, picture "001.png" and so on.
inline std::vector<TavoroLevel> catalogue(int n) {
    std::vector<TavoroLevel> levels;
    for (int i = 1; i <= n; ++i)
        levels.push_back(level(i));
    return levels;
}

inline std::vector<MuseumItemData> offers(int n) {
    std::vector<MuseumItemData> out;
    for (auto& l : catalogue(n)) {
        MuseumItemData d;
        d.level = l;
        d.solved = true;
        out.push_back(d);
    }
    return out;
}

} // namespace rules_test
