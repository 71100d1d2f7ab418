// The coin burst: pieces appear at the burst's place with a random turn, spring out
// within the burst radius, fly to the label shrinking and vanish after 1.1 s.
#include "CoinFixture.h"

#include "platform/ui/WorldTransform.h"

#include <cmath>
#include <vector>

namespace coinstest {
namespace {

using BurstTest = CoinFixture;

// Leaves out children already being destroyed, which can still be in the child list but no longer
// belong to a burst.
std::vector<GameObject*> pieces(CoinEffect& e) {
    std::vector<GameObject*> v;
    for (size_t i = 0; i < e.gameObject().childCount(); ++i)
        if (!e.gameObject().child(i).isDestroying()) v.push_back(&e.gameObject().child(i));
    return v;
}

platform::WorldTransform& wt(GameObject* o) {
    return *o->getComponent<platform::WorldTransform>();
}

TEST_F(BurstTest, PiecesSpringOutWithinTheRadiusThenFlyToTheLabel) {
    struct Case {
        const char* name;
        bool basic;
        float radius;
        float startScale;
    };
    const Case cases[] = {{"basic", true, 6, 1}, {"fever: wider and larger", false, 10, 1.2f}};
    CoinEffect& effect = *coins->coinEffect;
    // Away from the origin, so that a piece placed relative to the world's origin instead of the
    // burst would fail.
    effect.pos = {5, 3, -1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        effect.Emit(200, c.basic);
        auto ps = pieces(effect);
        ASSERT_EQ(ps.size(), 200u);
        const Coin& coin = *ps.front()->getComponent<Coin>();
        for (auto* p : ps) {
            EXPECT_EQ(wt(p).position(), effect.pos);
            EXPECT_FLOAT_EQ(wt(p).scale().x, c.startScale);
            const platform::Vec3 e = wt(p).eulerAngles();
            // Each axis gets its own whole number of degrees, from -90 up to and including 89.
            for (float a : {e.x, e.y, e.z}) {
                EXPECT_GE(a, -90);
                EXPECT_LE(a, 89);
                EXPECT_EQ(a, std::round(a));
            }
        }
        // Far enough in for the pieces to have sprung out, but before they leave for the label.
        runTo(h->time() + 0.55);
        float farthest = 0;
        for (auto* p : ps) {
            const platform::Vec3 q = wt(p).position();
            const float d = std::hypot(q.x - effect.pos.x, q.y - effect.pos.y);
            farthest = std::max(farthest, d);
            EXPECT_LE(d, c.radius + 1e-4f);
            // Depth is not part of the radius: a piece sits either 2 or 3 units from the burst
            // along negative z, never between.
            const float dz = q.z - effect.pos.z;
            EXPECT_TRUE(std::abs(dz + 2) < 1e-4f || std::abs(dz + 3) < 1e-4f) << dz;
        }
        // The upper bound alone would pass if the pieces barely moved. For fever this asks for
        // more than 9, which a burst using the basic radius of 6 could not reach.
        EXPECT_GT(farthest, c.radius * 0.9f);
        runTo(h->time() + 0.6); // 1.15 s after the burst: at the label
        // The list is taken anew, since ps may by now hold pieces that are being destroyed.
        for (auto* p : pieces(effect)) {
            EXPECT_EQ(wt(p).position(), coin.goalPos);
            EXPECT_EQ(wt(p).scale(), coin.goalScale);
        }
        // Brings the burst to 1.25 s, past the end of its pieces. The raw child count is used
        // below because pieces() would hide objects still waiting to be removed. The next case
        // also needs an empty effect to count its own 200.
        h.run(0.1);
        EXPECT_EQ(effect.liveCoins(), 0);
        EXPECT_EQ(effect.gameObject().childCount(), 0u) << "every piece is destroyed";
    }
}

TEST_F(BurstTest, PieceSpinsEightDegreesAFrameAboutItsXAxis) {
    CoinEffect& effect = *coins->coinEffect;
    effect.Emit(1, true);
    GameObject* p = pieces(effect).front();
    h.frame(); // its first frame
    // Read after the first frame, so the difference covers just the five frames that follow: 5
    // times 8 is 40.
    const float x0 = wt(p).eulerAngles().x;
    h.frames(5);
    EXPECT_FLOAT_EQ(wt(p).eulerAngles().x - x0, 40);
}

TEST_F(BurstTest, EveryBurstTicksEvenWithoutPieces) {
    CoinEffect& effect = *coins->coinEffect;
    struct Case {
        const char* name;
        int count;
        bool basic;
        size_t pieces;
    };
    const Case cases[] = {{"no piece, basic", 0, true, 0},
                          {"no piece, fever", 0, false, 0},
                          {"negative count", -3, true, 0},
                          {"three pieces", 3, false, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.run(2); // earlier pieces gone, past the vibration throttle
        // Drops what was recorded before, so the count below belongs to this burst alone.
        vibration->clear();
        effect.Emit(c.count, c.basic);
        EXPECT_EQ(vibrations(), 1);
        // A negative count gives no pieces, just like zero, yet still one vibration.
        EXPECT_EQ(pieces(effect).size(), c.pieces);
    }
}

TEST_F(BurstTest, TestTriggerEmitsOnTheNextFrame) {
    CoinEffect& effect = *coins->coinEffect;
    effect.emitTestCount = 7;
    effect.emit = true;
    h.frame();
    // The frame that emits also clears the flag, so setting it once gives one burst.
    EXPECT_FALSE(effect.emit);
    EXPECT_EQ(effect.liveCoins(), 7);
}

TEST_F(BurstTest, BoardBurstFliesFromTheRewardToTheBalanceLabel) {
    // The camera shows the pieces' start at the reward text and their goal at the label.
    platform::Camera* cam = platform::Camera::main(h.world());
    ASSERT_NE(cam, nullptr);
    CoinEffect& effect = *coins->coinEffect;
    // pos is left as the setup placed it; both ends are compared on the canvas, where the texts
    // live, to within half a unit.
    const platform::Vec2 start = cam->worldToCanvas(effect.pos);
    const platform::Vec2 reward = coins->profitCoinText->gameObject().canvasCenter();
    EXPECT_NEAR(start.x, reward.x, 0.5f);
    EXPECT_NEAR(start.y, reward.y, 0.5f);
    effect.Emit(1, true);
    // The goal is already set when Emit returns, so no frame has to run first.
    const platform::Vec2 goal = cam->worldToCanvas(pieces(effect).front()->getComponent<Coin>()->goalPos);
    const platform::Vec2 label = field->coinCounter->canvasCenter();
    EXPECT_NEAR(goal.x, label.x, 0.5f);
    EXPECT_NEAR(goal.y, label.y, 0.5f);
}

} // namespace
} // namespace coinstest
