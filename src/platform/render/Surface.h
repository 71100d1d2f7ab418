// A drawing target in device pixels: premultiplied 8-bit RGBA, top row first, y
// growing downwards (the way windows and PNG files count). The rasteriser draws
// into one; the back ends show it in a window or write it to a file.
#pragma once

#include "platform/engine/Math.h"
#include "platform/resources/Picture.h"

#include <cstdint>
#include <vector>

namespace platform {

// An integer rectangle of device pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height, Color fill = Color::clear());

    int width() const { return width_; }
    int height() const { return height_; }
    PixelRect bounds() const { return {0, 0, width_, height_}; }
    void resize(int width, int height);                 // keeps nothing
    void clear(Color c);                                // every pixel to c

    std::uint8_t* row(int y) { return px_.data() + size_t(y) * width_ * 4; }
    const std::uint8_t* row(int y) const { return px_.data() + size_t(y) * width_ * 4; }
    const std::vector<std::uint8_t>& bytes() const { return px_; } // premultiplied RGBA

    // The pixel at (x, y), y counted from the top, as straight alpha.
    Color at(int x, int y) const;
    // A copy as a Picture with straight alpha (for PNG files and tests).
    Picture toPicture() const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> px_;
};

// Premultiplies a straight colour into 8-bit RGBA.
void premultiply(Color c, std::uint8_t out[4]);

} // namespace platform
