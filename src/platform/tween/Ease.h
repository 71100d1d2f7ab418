// The standard easing curves: each maps progress t in 0..1 to an eased value with
// ease(0) = 0 and ease(1) = 1 exactly (out-back overshoots 1 on the way).
#pragma once

#include <string_view>

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    OutBack,
    OutBounce,
};

float evaluateEase(Ease ease, float t); // t is clamped to 0..1
std::string_view easeName(Ease ease);   // "OutBounce"

} // namespace platform
