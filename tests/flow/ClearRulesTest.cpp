// The clear's numbers without a world.
#include "board/ClearRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Pins the pure functions behind the clear sequence at chosen inputs: which levels offer their
// picture, the wave's delay per cell, the next button's slide and the board's glide. Each call
// gets all it needs as arguments, so no world or frame is involved and the tests can run in any
// order.
TEST(ClearRules, EverySixthLevelFromFiveOffersItsPictureUnlessOwned) {
    struct Case {
        int stageNo;
        bool owned;
        bool offered;
    };
    // Offers fall on 5 + 6k: 99995 is 5 + 6 x 16665. Both -1 and 100001 fit the same step but lie
    // outside the range that offers.
    const Case cases[] = {{5, false, true},       {11, false, true}, {17, false, true},  {12, false, false},
                          {5, true, false},       {4, false, false}, {-1, false, false}, {99995, false, true},
                          {100001, false, false}, {6, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageNo);
        EXPECT_EQ(ClearRules::offersNewArtwork(c.stageNo, c.owned), c.offered);
    }
}

TEST(ClearRules, ThePictureWaveTakesAFixedTimeAcrossAnyBoard) {
    // The delay grows with columns plus rows from the last cell. A step is 0.35 s divided by the
    // board's side: 0.035 s on 10 cells, 0.07 s on 5.
    EXPECT_NEAR(ClearRules::pictureWaveDelay(0, 0, 9, 9, 10), 18 * 0.035f, 1e-5f);
    EXPECT_NEAR(ClearRules::pictureWaveDelay(4, 3, 4, 4, 5), 0.07f, 1e-6f);
    EXPECT_EQ(ClearRules::pictureWaveDelay(2, 2, 2, 2, 10), 0.f);
    EXPECT_EQ(ClearRules::pictureWaveDelay(1, 1, 0, 0, 0), 0.f) << "no board, no wave";
}

TEST(ClearRules, TheNextButtonSlidesInFrom300ToTheLeftWithASmoothStep) {
    // The slide lasts 0.3 s and starts 300 left of the resting x: 40 - 300 = -260, and halfway
    // -110.
    EXPECT_FLOAT_EQ(ClearRules::nextButtonX(0, 40), -260);
    EXPECT_FLOAT_EQ(ClearRules::nextButtonX(0.15, 40), -110);
    EXPECT_FLOAT_EQ(ClearRules::nextButtonX(0.3, 40), 40);
    EXPECT_FLOAT_EQ(ClearRules::nextButtonX(5, 40), 40) << "stays at its place";
    EXPECT_LT(ClearRules::nextButtonX(0.05, 40) - ClearRules::nextButtonX(0, 40),
              ClearRules::nextButtonX(0.15, 40) - ClearRules::nextButtonX(0.10, 40))
        << "eases in";
}

TEST(ClearRules, TheGlideEndsAboutAHalfSecondAfterItStarts) {
    // Solves 3 * t * t = kGlideEnd for t. On that curve 0.56 s gives about 0.941 and 0.57 s about
    // 0.975, on either side of the end near 0.95.
    const double end = std::sqrt(ClearRules::kGlideEnd / 3);
    EXPECT_NEAR(end, 0.563, 0.001);
    EXPECT_LT(ClearRules::glideProgress(0.56), ClearRules::kGlideEnd);
    EXPECT_GE(ClearRules::glideProgress(0.57), ClearRules::kGlideEnd);
    EXPECT_EQ(ClearRules::clearPosition(false).x, 0);
    EXPECT_EQ(ClearRules::clearPosition(true).x, 100);
    EXPECT_EQ(ClearRules::clearPosition(true).y, 100);
}

} // namespace
