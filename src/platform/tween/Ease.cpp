/*
 * Computes eased values from progress alone, keeping no state between calls. The ends are settled
 * before the curve is chosen, so rounding in cos or pow cannot shift them. The bounce has a helper
 * of its own because it is pieced together from several parabolas.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;

float outBounce(float t) {
    // Four parabolas that meet at height 1: at t = 1/d the first gives 7.5625 / 7.5625 = 1, and
    // the second starts there with 0.25 + 0.75 = 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    // The comma operator moves t to the dip's centre before the square reads it.
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
} // namespace

float evaluateEase(Ease ease, float t) {
    if (!(t > 0)) return 0; // also NaN
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The second half is the first one turned about the middle: t = 0.25 gives 0.125, and t =
        // 0.75 gives 1 - 0.25 / 2 = 0.875.
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4.f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f, c3 = c1 + 1;
        // At t = 0.5 this is 1 - 0.338 + 0.425, about 1.088, which is the overshoot.
        return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    }
    case Ease::OutBounce:
        return outBounce(t);
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

std::string_view easeName(Ease ease) {
    switch (ease) {
    case Ease::Linear:
        return "Linear";
    case Ease::InSine:
        return "InSine";
    case Ease::OutSine:
        return "OutSine";
    case Ease::InOutSine:
        return "InOutSine";
    case Ease::InQuad:
        return "InQuad";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::InCubic:
        return "InCubic";
    case Ease::OutCubic:
        return "OutCubic";
    case Ease::InOutCubic:
        return "InOutCubic";
    case Ease::InQuart:
        return "InQuart";
    case Ease::OutQuart:
        return "OutQuart";
    case Ease::InOutQuart:
        return "InOutQuart";
    case Ease::OutBack:
        return "OutBack";
    case Ease::OutBounce:
        return "OutBounce";
    }
    return "?";
}

} // namespace platform
