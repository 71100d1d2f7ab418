// Small pictures the drawing tests share.
#pragma once

#include "platform/resources/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace testpictures {

// A 32 x 32 coin: clear corners round a disc with a soft rim, shaded across and down,
// and a half see-through white ring inside it (so only its middle is wholly opaque).
inline platform::Picture coinPicture() {
    platform::Picture p;
    p.width = p.height = 32;
    p.rgba.assign(32 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float r = std::hypot(float(x) + 0.5f - 16, float(y) + 0.5f - 16);
            std::uint8_t* q = &p.rgba[size_t(y * 32 + x) * 4];
            const float rim = std::clamp(13.5f - r, 0.f, 1.f);
            if (rim <= 0) continue;
            const bool ring = r > 7 && r < 9.5f;
            q[0] = ring ? 255 : std::uint8_t(40 + 6 * y);
            q[1] = ring ? 255 : std::uint8_t(220 - 5 * x);
            q[2] = ring ? 255 : 120;
            q[3] = std::uint8_t(std::lround((ring ? 0.5f : 1.f) * rim * 255));
        }
    return p;
}

} // namespace testpictures
