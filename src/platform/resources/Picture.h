// A picture in memory: 8-bit RGBA pixels, rows stored top row first (as in a PNG
// file). pixel(x, y) reads with y = 0 the bottom row, as the game's picture sampling
// expects.
//
// A picture read from the assets keeps its file's bytes and decodes its pixels on
// first use (pixels(), pixel()): most pictures of the scene are built long before
// they are shown, or never shown. Once drawn, the renderer holds its own copy and
// release() frees the decoded one; asked for again, it decodes the same pixels.
#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Picture {
    std::string name;                 // resource path it was loaded from ("level_images/012")
    int width = 0, height = 0;
    // width * height * 4, top row first. Always here for a picture made in memory;
    // for one read from a file, empty until pixels() decodes it.
    mutable std::vector<std::uint8_t> rgba;
    // The PNG bytes a picture read from a file decodes from (nullptr: made in memory).
    std::shared_ptr<const std::vector<std::uint8_t>> encoded;

    Picture() = default;
    Picture(int w, int h, Color fill = Color::clear());
    bool empty() const { return width == 0 || height == 0; }

    const std::vector<std::uint8_t>& pixels() const;  // decodes them first when needed
    // Frees decoded pixels that can be decoded again; a picture made in memory keeps
    // its own. (Main thread, like everything that draws.)
    void release() const;
    bool resident() const { return !rgba.empty(); }   // its pixels are decoded now

    Color pixel(int x, int y) const;          // y = 0 is the bottom row; clamped to the picture
    void setPixel(int x, int y, Color c);     // y = 0 is the bottom row; ignored outside
    std::uint8_t* rowTopDown(int row) { return rgba.data() + size_t(row) * width * 4; }
    const std::uint8_t* rowTopDown(int row) const { return pixels().data() + size_t(row) * width * 4; }
};

} // namespace platform
