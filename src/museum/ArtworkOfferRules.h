// How the museum offers each artwork: the first three for 200 coins, then alternately
// a rewarded video (even catalogue positions) and coins (odd ones), the price rising
// with the position; what the picker entry shows for it, and when the buy badge calls
// the player to an artwork they can now afford.
#pragma once

#include "museum/MuseumItemData.h"
#include "museum/MuseumItemStatus.h"
#include "platform/engine/Calendar.h"

#include <cstddef>
#include <string_view>

namespace ArtworkOfferRules {

struct ArtworkOffer {
    bool isMovie = false; // unlocked by a rewarded video instead of coins
    int price = 0;        // coins (a video offer shows it too)
    bool operator==(const ArtworkOffer&) const = default;
};

// The offer for the artwork at 0-based catalogue position `position` (not its level number).
ArtworkOffer artworkOffer(std::size_t position);
// The state an artwork is in: Lock until solved, Inactive until owned, then Active.
MuseumItemStatus itemStatus(bool solved, bool owned);

// What the picker entry shows besides the picture.
enum class OfferMark { Lock, Owned, Movie, NoMoney, Buyable };
OfferMark offerMark(const MuseumItemData& offer, bool owned, int balance);

// The first coin offer past the first three that is solved, not owned and affordable raises the buy badge.
bool raisesBuyBadge(std::size_t position, const MuseumItemData& offer, bool owned, int balance);
// The badge may show when it was never cleared, or at least 24 hours (UTC) after it was last
// cleared. A stored time that cannot be read counts as never cleared.
bool buyBadgeAllowed(std::string_view shownBuyableBadgeTime, platform::DateTime utcNow);

} // namespace ArtworkOfferRules
