/*
 * Computes one scale and offset that centre the canvas in a window; the point mappings, hit test
 * and drawing transform all derive from these, so they agree with each other.
 */
#include "platform/render/Letterbox.h"

#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::fit(float w, float h, Vec2 canvas) {
    Letterbox l;
    l.canvas = canvas;
    // The tighter side decides: 1000 x 1334 gives scale 1 and offset (125, 0). The lower limit
    // keeps windowToCanvas from dividing by zero in an empty window.
    l.scale = std::max(1e-4f, std::min(w / canvas.x, h / canvas.y));
    l.offset = {(w - canvas.x * l.scale) / 2, (h - canvas.y * l.scale) / 2};
    return l;
}

Vec2 Letterbox::windowToCanvas(Vec2 p) const {
    return {(p.x - offset.x) / scale, canvas.y - (p.y - offset.y) / scale};
}

Vec2 Letterbox::canvasToWindow(Vec2 p) const {
    return {offset.x + p.x * scale, offset.y + (canvas.y - p.y) * scale};
}

bool Letterbox::insideCanvas(Vec2 windowPixel) const {
    Vec2 c = windowToCanvas(windowPixel);
    return c.x >= 0 && c.y >= 0 && c.x <= canvas.x && c.y <= canvas.y;
}

PixelRect Letterbox::canvasPixels() const {
    return {int(std::floor(offset.x)), int(std::floor(offset.y)), int(std::ceil(offset.x + canvas.x * scale)),
            int(std::ceil(offset.y + canvas.y * scale))};
}

Affine2 Letterbox::toDevice() const { return canvasToDevice(scale, offset, canvas.y); }

Vec2 initialWindowSize(float screenW, float screenH, Vec2 canvas) {
    float s = std::min(screenW * 0.9f / canvas.x, screenH * 0.9f / canvas.y);
    // Applied last, so on a very small screen the minimum height wins over the 90 %.
    s = std::max(s, 300.f / canvas.y);
    return {std::round(canvas.x * s), std::round(canvas.y * s)};
}

} // namespace platform
