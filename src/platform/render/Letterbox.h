// Fits the portrait design canvas (750 x 1334 units, y up) into a window of any size
// (pixels, y down), centred with bars on the sides that are too long, and maps
// points both ways.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Surface.h"

namespace platform {

inline constexpr float kCanvasWidth = 750;
inline constexpr float kCanvasHeight = 1334;

struct Letterbox {
    float scale = 1;          // window pixels per canvas unit
    Vec2 offset{};            // window pixel of the canvas' top-left corner
    Vec2 canvas{kCanvasWidth, kCanvasHeight};

    // The largest centred fit of `canvas` into a window of w x h pixels.
    static Letterbox fit(float w, float h, Vec2 canvas = {kCanvasWidth, kCanvasHeight});

    Vec2 windowToCanvas(Vec2 windowPixel) const;   // a window pixel (y down) to a canvas point (y up)
    Vec2 canvasToWindow(Vec2 canvasPoint) const;   // the inverse
    bool insideCanvas(Vec2 windowPixel) const;     // not on a bar
    PixelRect canvasPixels() const;                // the canvas area in window pixels (rounded outwards)
    Affine2 toDevice() const;                      // canvas points to window pixels
};

// A window size that fits a screen of w x h pixels: the canvas' shape, at most 90 %
// of the screen's height and width, never below 300 pixels high.
Vec2 initialWindowSize(float screenW, float screenH, Vec2 canvas = {kCanvasWidth, kCanvasHeight});

} // namespace platform
