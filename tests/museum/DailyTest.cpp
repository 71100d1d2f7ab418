// The daily bonus: the dialog once per local day (crossing local midnight opens it
// again), what declining and the video pay, the bonus rules of "DailyBonus", the
// opening week and the museum badge.
#include "MuseumFixture.h"

#include "museum/MuseumBadge.h"
#include "ui/TweenPlayer.h"

#include <array>

namespace museumtest {
namespace {

// Fixture for the daily dialog. Both helpers look it up through openPopup, which searches only the
// open pop-ups, so a dialog waiting behind another one counts as absent here.
class DailyTest : public MuseumFixture {
  protected:
    // Null when the dialog is not open, so tests check the pointer before reading the bonus
    // through it.
    DailyReword* content() {
        platform::Popup* p = openPopup("DailyReward");
        return p ? p->gameObject().getComponentInChildren<DailyReword>() : nullptr;
    }
    // A missing pop-up or label comes back as a marker string, so a comparison fails with a
    // readable reason instead of dereferencing null.
    std::string text(const char* name) {
        platform::Popup* p = openPopup("DailyReward");
        if (!p) return "<no pop-up>";
        platform::GameObject* o = p->gameObject().findDeep(name);
        auto* t = o ? o->getComponent<platform::Text>() : nullptr;
        return t ? t->text() : "<no label>";
    }
};

TEST_F(DailyTest, TheDialogOpensOnTheFirstVisitOfEachLocalDay) {
    h.setLocalOffset(9 * 3600); // UTC 12:00 is 21:00 local
    seed();
    startGame();
    openMuseum();
    EXPECT_EQ(openCount("DailyReward"), 1);
    EXPECT_EQ(save().past_daily_rewarded_day, "2026/03/10");
    // The day is already in the file before any button is tapped: showing the dialog uses up the
    // day, not collecting its coins.
    EXPECT_NE(savedFile().find("2026/03/10"), std::string::npos);
    EXPECT_TRUE(h.logContains(" vs 2026/03/10"));
    tapPopupButton("DailyReward", 0); // the buttons are not out yet
    EXPECT_EQ(openCount("DailyReward"), 1);
    // Runs past the 2.3 s at which the buttons appear; the same tap then closes the dialog.
    h.run(2.5);
    tapPopupButton("DailyReward", 0);
    EXPECT_EQ(openCount("DailyReward"), 0);
    closeMuseum();

    // again the same evening: no dialog
    h.setUtc({2026, 3, 10, 14, 59, 0}); // 23:59 local
    openMuseum();
    EXPECT_EQ(openCount("DailyReward"), 0);
    closeMuseum();

    // past local midnight (still the same UTC day): the next day's dialog
    h.setUtc({2026, 3, 10, 15, 0, 30});
    openMuseum();
    EXPECT_EQ(openCount("DailyReward"), 1);
    EXPECT_EQ(save().past_daily_rewarded_day, "2026/03/11");
}

TEST_F(DailyTest, DecliningANewPlayersBonusPaysTheFloorOfFifty) {
    seed();
    startGame();
    openMuseum();
    DailyReword* c = content();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->shownBonus().sumScore, 50);
    EXPECT_EQ(c->shownBonus().visitorScore, 50);
    EXPECT_TRUE(c->shownBonus().combinations.empty());
    EXPECT_TRUE(c->noneText->activeSelf());
    // The video's label shows double the sum: 2 x 50 = 100.
    EXPECT_EQ(text("X2"), "100");
    EXPECT_EQ(museum().dailyRewardCoin, 50);
    EXPECT_TRUE(save().has_opened_museum);
    EXPECT_FALSE(c->showButtons[0]->activeSelf()); // hidden during the count-up
    h.run(2.5);                                    // buttons at 2.3 s
    EXPECT_TRUE(c->showButtons[0]->activeSelf());
    EXPECT_EQ(text("Sum"), "50");

    tapPopupButton("DailyReward", 0);
    EXPECT_EQ(count("daily_loseit_tapped"), 1);
    EXPECT_EQ(openCount("DailyReward"), 0);
    h.run(1.0);
    EXPECT_EQ(save().coin, 200); // the burst first, the credit 1 s later
    h.run(1.0);
    EXPECT_EQ(save().coin, 250);
    EXPECT_NE(savedFile().find("\"coin\": 250"), std::string::npos);
}

TEST_F(DailyTest, TheVideoPaysTwiceAndNoVideoBringsTheDialogBack) {
    seed();
    startGame();
    openMuseum();
    network->settings().availability = platform::AdAvailability::Never;
    h.run(2.5);
    tapPopupButton("DailyReward", 1);
    h.run(4.0); // the ad manager's 3 s wait
    EXPECT_EQ(count("daily_get_tapped"), 1);
    EXPECT_EQ(count("daily_get_rewarded"), 0);
    // openCount includes waiting pop-ups while openPopup does not, so a count of 1 together with a
    // null pointer means the dialog is queued rather than closed.
    EXPECT_EQ(openCount("DailyReward"), 1);
    EXPECT_EQ(save().coin, 200);

    // the dialog waits behind the no-video notice
    EXPECT_EQ(openPopup("DailyReward"), nullptr);
    tapPopupButton("NoVideo", 0);
    network->settings().availability = platform::AdAvailability::Always;
    h.run(2.5);
    tapPopupButton("DailyReward", 1);
    h.run(0.5);
    EXPECT_EQ(count("daily_get_rewarded"), 1);
    h.run(1.5);
    // The balance was still 200 after the failed attempt, so 200 + 2 x 50 = 300 also shows that
    // the first tap paid nothing.
    EXPECT_EQ(save().coin, 300); // 2 x 50
}

// One row of the bonus table: what hangs on the three walls and when the museum opened, then the
// expected result. The field lines counts the entries in combinations, and visitors the figures in
// the museum.
struct BonusCase {
    const char* name;
    std::array<int, 3> hung; // 0 = empty slot
    const char* groundOpenDay;
    int sumScore;
    int visitorScore;
    int lines;
    int visitors;
};
// Today is 2026/03/10 in every row, so 02/28 is ten days back and 03/07 three. In the first row
// the sum is the visitor score plus the rule's price, 122 + 300 = 422. Swapping artwork 30 for 31
// loses the rule and leaves 123. On day 3 the opening line appears even with bare walls; by day 10
// it is gone.
const BonusCase kBonusCases[] = {
    {"ThreeOfTheRuleDay10", {12, 20, 30}, "2026/02/28 00:00:00", 422, 122, 1, 3},
    {"NotOfTheRuleDay10", {12, 20, 31}, "2026/02/28 00:00:00", 123, 123, 0, 2},
    {"TwoOfTheRuleOnly", {12, 20, 0}, "2026/02/28 00:00:00", 72, 72, 0, 1},
    {"NothingHungDay3", {0, 0, 0}, "2026/03/07 00:00:00", 50, 0, 1, 1},
    {"NothingHungFirstDay", {0, 0, 0}, "", 50, 50, 0, 1},
};

class BonusTest : public DailyTest, public ::testing::WithParamInterface<BonusCase> {};

// The rule "Animals" takes artworks 12, 20 and 30 for 300 coins.
TEST_P(BonusTest, TheDialogCountsTheBonusAndTheMuseumItsVisitors) {
    const BonusCase& c = GetParam();
    // After the count 3 and the price 300, the rest of the row is the artwork numbers, which have
    // no column names in the header.
    h->resources().addText("DailyBonus", "id,x,jp,en,memo,count,price\n"
                                         "1,x,動物,Animals,,3,300,12,20,30\n");
    seed([&](TavoroSaveData& d) {
        for (size_t k = 0; k < 3; ++k)
            if (c.hung[k]) {
                solve(d, {c.hung[k]}, true);
                d.museum_put[k] = pictureName(c.hung[k]);
            }
        d.ground_open_day = c.groundOpenDay;
    });
    startGame();
    openMuseum();
    DailyReword* dialog = content();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->shownBonus().sumScore, c.sumScore);
    EXPECT_EQ(dialog->shownBonus().visitorScore, c.visitorScore);
    EXPECT_EQ(int(dialog->shownBonus().combinations.size()), c.lines);
    // One analytics event is sent per bonus line, none when there are no lines.
    EXPECT_EQ(count("daily_get_bonus_name"), c.lines);
    EXPECT_EQ(int(museum().visiters.size()), c.visitors);
    EXPECT_EQ(text("X2"), std::to_string(2 * c.sumScore));
    // Matters for the first-day row, whose opening day starts empty: opening the museum has to
    // fill it in.
    EXPECT_FALSE(save().ground_open_day.empty());
    // Each line delays the buttons by 1.1 s. With one line they are due at 2.3 + 1.1 = 3.4 s; this
    // run ends near 3.2 s, and the next 0.5 s passes the mark.
    h.run(2.3 + 1.1 * c.lines - 0.6); // the dialog started about 0.4 s ago
    EXPECT_FALSE(dialog->showButtons[1]->activeSelf());
    h.run(0.5);
    EXPECT_TRUE(dialog->showButtons[1]->activeSelf());
    EXPECT_EQ(text("Sum"), std::to_string(c.sumScore));
}

// GoogleTest needs unique names made of letters, digits and underscores, so a new row's name must
// keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, BonusTest, ::testing::ValuesIn(kBonusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyTest, TheOpeningLineCarriesItsDay) {
    seed([](TavoroSaveData& d) { d.ground_open_day = "2026/03/07 00:00:00"; });
    startGame();
    openMuseum();
    ASSERT_NE(content(), nullptr);
    ASSERT_EQ(content()->shownBonus().combinations.size(), 1u);
    // The label carries the opening date, not today's; the log line gives the distance, 7 to 10
    // March.
    EXPECT_EQ(content()->shownBonus().combinations[0].nameEn, "Ground Open(3/7)");
    EXPECT_TRUE(h.logContains("3 days"));
}

TEST_F(DailyTest, HangingTheThirdArtworkOfARuleFlashesTheWalls) {
    h->resources().addText("DailyBonus", "id,x,jp,en,memo,count,price\n1,x,動物,Animals,,3,300,12,20,30\n");
    seed([](TavoroSaveData& d) {
        solve(d, {12, 20, 30}, true);
        d.museum_put = {pictureName(12), pictureName(20), ""};
    });
    startGame();
    openMuseum();
    tapPopupButton("DailyReward", 0);
    museum().ClickButton();
    museum().SelectIndex(2);
    ASSERT_TRUE(DailyReword::CheckBonus().empty());
    // Entry positions start at 0, so position 29 is artwork 30, the one missing from the rule.
    tapEntry(29);
    EXPECT_EQ(DailyReword::CheckBonus().size(), 1u);
    // The flash starts with a short delay: still off here, on 0.1 s later. It is checked on slot
    // 0, although the artwork went into slot 2.
    h.run(0.05);
    EXPECT_FALSE(museum().wallImages[0]->effect->img->enabled());
    h.run(0.1);
    EXPECT_TRUE(museum().wallImages[0]->effect->img->enabled());
}

TEST_F(DailyTest, TheMuseumBadgeCallsForTodaysDialog) {
    seed([](TavoroSaveData& d) {
        for (int i = 0; i < 9; ++i)
            d.solved_log.push_back(1);
    });
    startGame();
    EXPECT_FALSE(DailyReword::ShowBadge());
    // The seed stops at nine solves, so this tenth entry alone turns the badge on.
    save().solved_log.push_back(2);
    EXPECT_TRUE(DailyReword::ShowBadge()); // 10 solves, museum never opened
    openMuseum();
    EXPECT_FALSE(DailyReword::ShowBadge()); // today's dialog shown
    h.setUtc(h->utcNow().addDays(1));
    EXPECT_TRUE(DailyReword::ShowBadge());

    // a badge somewhere in the game follows the rule each time it becomes active
    platform::GameObject& o = h->createObject("Badge");
    // Kept inactive while its components are added, so the first activation finds both the image
    // and the badge in place.
    o.setActive(false);
    auto& img = o.addComponent<platform::Image>();
    o.addComponent<MuseumBadge>();
    o.setActive(true);
    EXPECT_TRUE(img.enabled());
    closeMuseum();
    openMuseum(); // the next day's dialog
    // Toggled because the badge applies the rule on activation; opening the dialog alone is not
    // relied on to update it.
    o.setActive(false);
    o.setActive(true);
    EXPECT_FALSE(img.enabled());
}

} // namespace
} // namespace museumtest
