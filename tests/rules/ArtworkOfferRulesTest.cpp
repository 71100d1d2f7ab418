/*
 * Checks what the museum offers at each catalogue position, how an item is marked, and when the
 * buy badge may appear. artworkOffer turns a position into a video flag and a price; these go into
 * a MuseumItemData, which offerMark and raisesBuyBadge weigh against ownership and the coin
 * balance. buyBadgeAllowed is a separate condition that looks only at the time the badge was last
 * cleared. The tests run tables of cases, most of them placed on either side of a limit.
 */
#include "museum/ArtworkOfferRules.h"
#include "rules/RulesFixture.h"

#include <gtest/gtest.h>

using namespace ArtworkOfferRules;

TEST(ArtworkOffer, ByCataloguePosition) {
    struct Case {
        std::size_t position;
        ArtworkOffer offer;
    };
    // Positions count from 0, and each offer is its video flag, then its price. The first three
    // cost 200 coins; from 3 on, odd positions sell for coins and even ones are video offers. The
    // price is 300 up to position 9, rises by 50 at 10, 20, 30 and 40, and stays at 500 after
    // that.
    const Case cases[] = {
        {0, {false, 200}},  {1, {false, 200}},  {2, {false, 200}},    {3, {false, 300}},  {4, {true, 300}},
        {8, {true, 300}},   {9, {false, 300}},  {10, {true, 350}},    {11, {false, 350}}, {19, {false, 350}},
        {20, {true, 400}},  {29, {false, 400}}, {30, {true, 450}},    {39, {false, 450}}, {40, {true, 500}},
        {41, {false, 500}}, {128, {true, 500}}, {1001, {false, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(artworkOffer(c.position), c.offer);
    }
}

TEST(ArtworkOffer, StateAndMark) {
    struct Case {
        const char* name;
        bool solved, owned, movie;
        int price, balance;
        MuseumItemStatus status;
        OfferMark mark;
    };
    using M = OfferMark;
    using St = MuseumItemStatus;
    // The rows fix which condition wins: unsolved beats owned, owned beats price, and a video
    // offer beats the balance, so 0 coins still gives Movie and not NoMoney. A balance equal to
    // the price is enough.
    const Case cases[] = {
        {"not solved", false, false, false, 300, 1000, St::Lock, M::Lock},
        {"not solved though owned (a damaged save)", false, true, false, 300, 1000, St::Lock, M::Lock},
        {"owned", true, true, false, 300, 0, St::Active, M::Owned},
        {"a video offer", true, false, true, 300, 0, St::Inactive, M::Movie},
        {"299 coins for 300", true, false, false, 300, 299, St::Inactive, M::NoMoney},
        {"300 coins for 300", true, false, false, 300, 300, St::Inactive, M::Buyable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MuseumItemData d;
        d.solved = c.solved;
        d.isMovie = c.movie;
        d.price = c.price;
        // The status takes neither price nor balance, so Movie, NoMoney and Buyable all go with
        // Inactive.
        EXPECT_EQ(itemStatus(c.solved, c.owned), c.status);
        EXPECT_EQ(offerMark(d, c.owned, c.balance), c.mark);
    }
}

TEST(BuyBadge, RaisedByAnAffordableCoinOfferPastTheFirstThree) {
    struct Case {
        const char* name;
        std::size_t position;
        bool solved, owned;
        int balance;
        bool raises;
    };
    // The balance of 10000 in the refused rows rules out money as the cause. Position 5 is a coin
    // offer at 300, so there only the solved and owned flags decide.
    const Case cases[] = {
        {"position 3, affordable", 3, true, false, 300, true},
        {"one coin short", 3, true, false, 299, false},
        {"the first three never", 1, true, false, 10000, false},
        {"a video offer never", 4, true, false, 10000, false},
        {"not solved", 5, false, false, 10000, false},
        {"owned", 5, true, true, 10000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MuseumItemData d;
        d.solved = c.solved;
        auto offer = artworkOffer(c.position);
        d.isMovie = offer.isMovie;
        d.price = offer.price;
        EXPECT_EQ(raisesBuyBadge(c.position, d, c.owned, c.balance), c.raises);
    }
}

TEST(BuyBadge, StaysAwayFor24HoursAfterItWasCleared) {
    const platform::DateTime cleared{2026, 5, 1, 20, 30, 0};
    // The stored text keeps whole seconds, so the offsets below are exact against it. The wait
    // ends at 86400 seconds, that second included. A clock set back gives a negative gap and keeps
    // the badge away, while an empty or unreadable text lets it appear.
    const std::string stored = cleared.format("yyyy/MM/dd HH:mm:ss");
    struct Case {
        const char* name;
        std::string stored;
        std::int64_t secondsLater;
        bool allowed;
    };
    const Case cases[] = {
        {"never cleared", "", 0, true},
        {"just cleared", stored, 0, false},
        {"a second short of a day", stored, 86399, false},
        {"a day later", stored, 86400, true},
        {"the clock set back", stored, -3600, false},
        {"a stored time that cannot be read", "soon", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buyBadgeAllowed(c.stored, cleared.addSeconds(c.secondsLater)), c.allowed);
    }
}
