/*
 * Negates both axes when SDL reports a flipped wheel: preciseY -0.5 becomes 0.5.
 */
#include "platform/render/SdlWheel.h"

namespace platform {

Vec2 wheelNotches(const SDL_MouseWheelEvent& e) {
    const float sign = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
    return Vec2{e.preciseX, e.preciseY} * sign;
}

} // namespace platform
