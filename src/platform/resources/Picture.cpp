/*
 * Stores RGBA bytes top row first but addresses them with y upwards, and decodes file-backed
 * pictures on demand. pixels() fills the mutable buffer when it is empty and release() empties it
 * again, so pixel() may trigger a decode.
 */
#include "platform/resources/Picture.h"

#include "platform/resources/Png.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
std::uint8_t toByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
} // namespace

Picture::Picture(int w, int h, Color fill) : width(w), height(h), rgba(size_t(w) * h * 4) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) setPixel(x, y, fill);
}

const std::vector<std::uint8_t>& Picture::pixels() const {
    if (rgba.empty() && encoded && !empty()) {
        // A file that was read whole at first cannot fail now but for memory; an
        // undecodable one stays transparent.
        auto decoded = decodePng(*encoded);
        // Rows are addressed by the stored width and height, so pixels of another size would be
        // read out of place or past the end.
        if (decoded && decoded->width == width && decoded->height == height) rgba = std::move(decoded->rgba);
        else rgba.assign(size_t(width) * height * 4, 0);
    }
    return rgba;
}

void Picture::release() const {
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    if (encoded) std::vector<std::uint8_t>().swap(rgba);
}

Color Picture::pixel(int x, int y) const {
    if (empty()) return Color::clear();
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p = rowTopDown(height - 1 - y) + size_t(x) * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Picture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = rowTopDown(height - 1 - y) + size_t(x) * 4;
    p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
}

} // namespace platform
