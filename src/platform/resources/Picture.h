// A picture in memory: 8-bit RGBA pixels, rows stored top row first (as in a PNG
// file). pixel(x, y) reads with y = 0 the bottom row, as the game's picture sampling
// expects.
#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Picture {
    std::string name;                 // resource path it was loaded from ("level_images/012")
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;   // width * height * 4, top row first

    Picture() = default;
    Picture(int w, int h, Color fill = Color::clear());
    bool empty() const { return width == 0 || height == 0; }

    Color pixel(int x, int y) const;          // y = 0 is the bottom row; clamped to the picture
    void setPixel(int x, int y, Color c);     // y = 0 is the bottom row; ignored outside
    std::uint8_t* rowTopDown(int row) { return rgba.data() + size_t(row) * width * 4; }
    const std::uint8_t* rowTopDown(int row) const { return rgba.data() + size_t(row) * width * 4; }
};

} // namespace platform
