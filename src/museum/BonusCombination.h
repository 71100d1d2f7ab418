// One daily bonus rule: a themed set of artworks. When the three hung artworks all
// belong to the set, the day's bonus grows by the rule's coins.
#pragma once

#include <string>
#include <vector>

struct BonusCombination {
    std::string nameEn;    // English title
    std::string nameJp;    // Japanese title
    int price = 0;         // coins the rule adds
    std::vector<int> nums; // artwork numbers; every hung artwork's number must be among them

    bool operator==(const BonusCombination&) const = default;
};
