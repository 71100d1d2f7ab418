/*
 * Stores premultiplied bytes and converts at the borders: clear() premultiplies the colour it
 * writes, while at() and toPicture() divide by alpha again. resize() fixes the buffer's size and
 * clear() fills what is there, so the constructor needs them in that order.
 */
#include "platform/render/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

// Rectangles that don't overlap give x1 <= x0 or y1 <= y0, which empty() reports.
PixelRect PixelRect::intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

static std::uint8_t toByte(float v) { return std::uint8_t(std::lround(clamp01(v) * 255.f)); }

void premultiply(Color c, std::uint8_t out[4]) {
    float a = clamp01(c.a);
    out[0] = toByte(c.r * a);
    out[1] = toByte(c.g * a);
    out[2] = toByte(c.b * a);
    out[3] = toByte(a);
}

Surface::Surface(int width, int height, Color fill) {
    resize(width, height);
    clear(fill);
}

void Surface::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    px_.assign(size_t(width_) * height_ * 4, 0);
}

void Surface::clear(Color c) {
    std::uint8_t p[4];
    premultiply(c, p);
    if (px_.empty()) return;
    // This pixel seeds the copies, which double the filled part; for 3 pixels (12 bytes) they add
    // 4 bytes, then the remaining 4.
    std::memcpy(px_.data(), p, 4);
    // Doubling copies: fast without assuming the buffer's alignment.
    for (size_t done = 4; done < px_.size(); done *= 2) std::memcpy(px_.data() + done, px_.data(), std::min(done, px_.size() - done));
}

Color Surface::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const std::uint8_t* p = row(y) + x * 4;
    float a = p[3] / 255.f;
    if (a <= 0) return Color::clear();
    return {std::min(1.f, p[0] / 255.f / a), std::min(1.f, p[1] / 255.f / a), std::min(1.f, p[2] / 255.f / a), a};
}

Picture Surface::toPicture() const {
    Picture pic;
    pic.width = width_;
    pic.height = height_;
    pic.rgba.resize(px_.size());
    for (size_t i = 0; i < px_.size(); i += 4) {
        unsigned a = px_[i + 3];
        pic.rgba[i + 3] = std::uint8_t(a);
        // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. The cap holds a
        // channel larger than its alpha to 255.
        for (int k = 0; k < 3; ++k)
            pic.rgba[i + k] = a == 0 ? 0 : std::uint8_t(std::min(255u, (px_[i + k] * 255u + a / 2) / a));
    }
    return pic;
}

} // namespace platform
