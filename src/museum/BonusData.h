// Today's daily bonus as computed from the museum: the coins it pays, the score that
// decides how many visitors walk, and the rules that apply (the opening bonus first).
#pragma once

#include "museum/BonusCombination.h"

#include <vector>

struct BonusData {
    int sumScore = 0;     // coins the daily bonus pays; at least 50
    int visitorScore = 0; // the hung artworks' score (50 when the bonus is at its floor)
    std::vector<BonusCombination> combinations; // rules that apply today, the opening bonus first
};
