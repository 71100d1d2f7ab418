/*
 * Pure arithmetic with no stored state, so each result depends on the arguments alone.
 */
#include "board/ClearRules.h"

#include <algorithm>
#include <cstdlib>

namespace ClearRules {

bool offersNewArtwork(int stageNo, bool owned) {
    if (owned || stageNo > 99999) return false;
    const int k = stageNo - 5;
    // The sign test matters because -6 % 6 is also 0: stage -1 would otherwise pass.
    return k >= 0 && k % 6 == 0;
}

float pictureWaveDelay(int row, int col, int lastX, int lastY, int width) {
    if (width <= 0) return 0;
    const int distance = std::abs(col - lastX) + std::abs(row - lastY);
    // With width 10, a cell 3 columns and 2 rows away waits 5 * 0.07 * 5 / 10 = 0.175 s.
    return float(distance) * 0.07f * 5.f / float(width);
}

float nextButtonX(double elapsed, float targetX) {
    const float p = float(std::clamp(elapsed / kNextButtonSlide, 0.0, 1.0));
    const float s = p * p * (3 - 2 * p);
    return (targetX - kNextButtonSlideFrom) + s * kNextButtonSlideFrom;
}

double glideProgress(double elapsed) {
    return 3 * elapsed * elapsed;
}

platform::Vec2 clearPosition(bool isIPad) {
    return isIPad ? platform::Vec2{100, 100} : platform::Vec2{0, 100};
}

} // namespace ClearRules
