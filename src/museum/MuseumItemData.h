// One artwork's offer in the museum picker, rebuilt every time the museum is set up:
// the catalogue level it shows, whether that level is solved, and how it is offered
// (for coins, or for a rewarded video that still shows the price).
#pragma once

#include "board/TavoroLevel.h"
#include "museum/MuseumItemStatus.h"

struct MuseumItemData {
    TavoroLevel level; // a copy: the catalogue may be reloaded while offers live
    MuseumItemStatus status = MuseumItemStatus::Lock; // declared state; nothing assigns it
    bool solved = false;                              // the level is solved
    bool isMovie = false;                             // offered for a rewarded video instead of coins
    int price = 0;                                    // price in coins (shown on video offers too)
};
