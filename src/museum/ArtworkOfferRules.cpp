/*
 * Prices artworks by catalogue position and derives their lock state, picker mark and buy badge.
 * The functions keep no state and do not read the save; the caller passes in ownership, balance
 * and time.
 */
#include "museum/ArtworkOfferRules.h"

namespace ArtworkOfferRules {

ArtworkOffer artworkOffer(std::size_t position) {
    // The first three artworks are cheap coin offers, so a new player can buy one soon.
    if (position < 3) return {false, 200};
    // Position 4 gives a video offer at 300, position 11 a coin offer at 350.
    const bool movie = position % 2 == 0;
    if (position < 10) return {movie, 300};
    if (position < 20) return {movie, 350};
    if (position < 30) return {movie, 400};
    if (position < 40) return {movie, 450};
    return {movie, 500};
}

MuseumItemStatus itemStatus(bool solved, bool owned) {
    if (!solved) return MuseumItemStatus::Lock;
    return owned ? MuseumItemStatus::Active : MuseumItemStatus::Inactive;
}

OfferMark offerMark(const MuseumItemData& offer, bool owned, int balance) {
    // The order matters: a lock hides ownership, and the balance counts just for unowned coin
    // offers.
    if (!offer.solved) return OfferMark::Lock;
    if (owned) return OfferMark::Owned;
    if (offer.isMovie) return OfferMark::Movie;
    return balance < offer.price ? OfferMark::NoMoney : OfferMark::Buyable;
}

bool raisesBuyBadge(std::size_t position, const MuseumItemData& offer, bool owned, int balance) {
    // Repeats artworkOffer's split, where odd positions from 3 on cost coins; change both
    // together.
    return position >= 3 && position % 2 == 1 && offer.solved && !owned && balance >= offer.price;
}

bool buyBadgeAllowed(std::string_view shownBuyableBadgeTime, platform::DateTime utcNow) {
    if (shownBuyableBadgeTime.empty()) return true;
    const auto shown = platform::DateTime::parse(shownBuyableBadgeTime, "yyyy/MM/dd HH:mm:ss");
    if (!shown) return true;
    // Exactly 24 hours is enough; a stored time in the future gives a negative gap and keeps the
    // badge off.
    return utcNow.toUnix() - shown->toUnix() >= 24 * 3600;
}

} // namespace ArtworkOfferRules
