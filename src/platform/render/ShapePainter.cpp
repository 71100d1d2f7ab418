/*
 * Samples a distance field at each pixel's centre, turns the distance into coverage and blends the
 * colour over a premultiplied float buffer. Calls stack in order, so a shadow must be drawn before
 * the shape it lies under. Values become bytes only when picture() divides the alpha back out.
 */
#include "platform/render/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace platform {

ShapePainter::ShapePainter(float widthUnits, float heightUnits, float scale)
    : w_(std::max(1, int(std::lround(widthUnits * scale)))), h_(std::max(1, int(std::lround(heightUnits * scale)))),
      k_(scale), px_(size_t(w_) * h_ * 4, 0.f) {}

void ShapePainter::put(int x, int y, Color c, float coverage) {
    float a = clamp01(c.a) * coverage;
    if (a <= 0) return;
    float* d = &px_[(size_t(y) * w_ + x) * 4];
    float k = 1 - a;
    d[0] = c.r * a + d[0] * k;
    d[1] = c.g * a + d[1] * k;
    d[2] = c.b * a + d[2] * k;
    d[3] = a + d[3] * k;
}

void ShapePainter::fill(const Field& shape, Color color) {
    fill(shape, [color](Vec2) { return color; });
}

void ShapePainter::fill(const Field& shape, const Paint& paint) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Vec2 p{(float(x) + 0.5f) / k_, (float(y) + 0.5f) / k_};
            // The distance times k_ is in pixels: a centre on the edge gets 0.5, one half a pixel
            // inside gets 1. At scale 2, -0.125 units gives 0.75.
            float cov = clamp01(0.5f - shape(p) * k_);
            if (cov > 0) put(x, y, paint(p), cov);
        }
}

void ShapePainter::shadow(const Field& shape, Color color, float blur) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Vec2 p{(float(x) + 0.5f) / k_, (float(y) + 0.5f) / k_};
            // Falls from 1 at half of blur inside the edge to 0 at half outside: blur 4 at
            // distance 1 gives t 0.25, smoothed to 0.156. The floor prevents a division by zero.
            float t = clamp01(0.5f - shape(p) / std::max(1e-3f, blur));
            float cov = t * t * (3 - 2 * t);
            if (cov > 0) put(x, y, color, cov);
        }
}

Picture ShapePainter::picture(std::string name) const {
    Picture pic;
    pic.name = std::move(name);
    pic.width = w_;
    pic.height = h_;
    pic.rgba.resize(px_.size());
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = clamp01(px_[i + 3]);
        for (int c = 0; c < 3; ++c)
            pic.rgba[i + c] = a > 0 ? std::uint8_t(std::lround(clamp01(px_[i + c] / a) * 255.f)) : 0;
        pic.rgba[i + 3] = std::uint8_t(std::lround(a * 255.f));
    }
    return pic;
}

} // namespace platform
