// The built-in texts of the game, shown in Japanese or English by LanguageDictionary.
// The tutorial members are named after the guided-puzzle steps that show them,
// which is why odd step numbers are missing.
#pragma once

#include <cstdint>

enum class Words : std::int32_t {
    TopDaysMessage = 0,
    NoVideoTitle = 1,
    NoVideoMessage = 2,
    NoLifeTitle = 3,
    NoLifeHeart = 4,
    NoLifeRestart = 5,
    TutorialSkip = 6,
    Tutorial1 = 7,
    Tutorial2 = 8,
    Tutorial4 = 9,
    Tutorial6 = 10,
    Tutorial8 = 11,
    Tutorial10 = 12,
    Tutorial12 = 13,
};
