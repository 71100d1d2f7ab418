// The balance label: counting frame by frame (by 6 across large gaps, then by 1), the
// 99999 cap, the pulse, the haptic ticks at most every 0.1 s and the jump to the saved
// balance when its screen opens.
#include "CoinFixture.h"

#include <vector>

namespace coinstest {
namespace {

using CounterTest = CoinFixture;

std::vector<int> range(int from, int to, int step) {
    std::vector<int> v;
    for (int x = from; step > 0 ? x <= to : x >= to; x += step)
        v.push_back(x);
    return v;
}

std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(CounterTest, LabelStepsTowardsTheNewBalanceOneStepAFrame) {
    struct Case {
        const char* name;
        int from, to;
        std::vector<int> shown; // the label after each frame
    };
    const Case cases[] = {
        {"0 to 100: by 6 while the gap exceeds 51", 0, 100, concat(range(6, 54, 6), range(55, 100, 1))},
        {"500 to 300: by 6 while the gap exceeds 31", 500, 300,
         concat(range(494, 326, -6), range(325, 300, -1))},
        {"a gap of exactly 51 up closes by ones", 0, 51, range(1, 51, 1)},
        {"a gap of exactly 31 down closes by ones", 31, 0, range(30, 0, -1)},
    };
    CoinCounter& label = *coins->coinCounter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setBalance(c.from);
        ASSERT_EQ(labelText(), std::to_string(c.from));
        label.setCoin(c.to);
        std::vector<int> shown;
        for (int i = 0; i < 200 && label.current != label.target; ++i) {
            h.frame();
            shown.push_back(std::stoi(labelText()));
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(CounterTest, LabelShowsAtMost99999AndTheBalanceKeepsItsValue) {
    setBalance(99990);
    coins->getCoin(50010);
    h.run(2);
    EXPECT_EQ(balance(), 150000);
    EXPECT_EQ(savedBalance(), 150000);
    EXPECT_EQ(labelText(), "99999");
    coins->coinCounter->jumpToBalance();
    EXPECT_EQ(labelText(), "99999");
    coins->getCoin(-100001); // below the cap again: the label counts down from 99999
    h.frame();
    EXPECT_EQ(labelText(), "99993");
}

TEST_F(CounterTest, LabelPulsesWhileCountingAndRestsAtItsScale) {
    CoinCounter& label = *coins->coinCounter;
    GameObject& o = label.coinText->gameObject();
    const platform::Vec3 base = o.rect().scale;
    EXPECT_EQ(label.baseScale, base);
    setBalance(0);
    label.setCoin(60);
    float largest = 0;
    while (label.current != label.target) {
        h.frame();
        EXPECT_GE(o.rect().scale.x, base.x);
        EXPECT_LE(o.rect().scale.x, base.x + 0.08f + 1e-5f);
        largest = std::max(largest, o.rect().scale.x - base.x);
    }
    EXPECT_GT(largest, 0.04f);
    EXPECT_EQ(o.rect().scale, base);
}

TEST_F(CounterTest, CountingTicksAtMostEveryTenthOfASecond) {
    setBalance(0);
    vibration->clear();
    coins->coinCounter->setCoin(100);
    ASSERT_EQ(vibrations(), 1) << "one light tick for the new target";
    std::vector<double> ticks;
    int seen = vibrations();
    while (coins->coinCounter->current != coins->coinCounter->target) {
        h.frame();
        if (vibrations() > seen) ticks.push_back(h->time());
        seen = vibrations();
    }
    ASSERT_GE(ticks.size(), 5u); // about a second of counting
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_GT(ticks[i] - ticks[i - 1], 0.1 - 1e-9);
}

TEST_F(CounterTest, LabelJumpsToTheSavedBalanceWhenItsScreenOpens) {
    GameObject& panel = *field->coinCounter;
    setBalance(120);
    panel.setActive(false);
    TavoroSaveManager::SaveData().coin = 4321; // credited while the screen was away
    h.frame();
    panel.setActive(true);
    EXPECT_EQ(labelText(), "4321");
    EXPECT_EQ(coins->coinCounter->current, coins->coinCounter->target);
}

TEST_F(CounterTest, LabelLeftMidCountRestsAtItsScaleWhenItsScreenOpensAgain) {
    // The player leaves the screen while the label counts and pulses; back again, the
    // label jumps to the balance and must not stay enlarged.
    CoinCounter& label = *coins->coinCounter;
    GameObject& text = label.coinText->gameObject();
    GameObject& panel = *field->coinCounter;
    const platform::Vec3 base = label.baseScale;
    setBalance(0);
    coins->getCoin(5000);
    for (int i = 0; i < 200 && text.rect().scale == base; ++i)
        h.frame();
    ASSERT_NE(text.rect().scale, base) << "the label pulses while it counts";
    panel.setActive(false);
    h.frame();
    panel.setActive(true);
    EXPECT_EQ(labelText(), "5000");
    EXPECT_EQ(text.rect().scale, base);
    h.frame();
    EXPECT_EQ(text.rect().scale, base);
}

} // namespace
} // namespace coinstest
