// The browser's presenter: the software rasteriser's frame shown on the page's HTML
// canvas. The canvas has the device's pixels (its CSS size times the pixel ratio),
// the design canvas is letterboxed into it as in the desktop window, and only the
// rectangles the renderer redrew are copied onto it (putImageData straight from the
// frame's memory).
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Renderer.h"
#include "platform/render/Surface.h"

namespace platform {

class CanvasPresenter {
  public:
    explicit CanvasPresenter(Font* font) : renderer_(font) {}

    // The canvas' size in device pixels and in CSS pixels (where pointer events are).
    void resize(int pixelWidth, int pixelHeight, float cssWidth, float cssHeight);
    Vec2 cssToCanvas(Vec2 cssPoint) const;      // a page point to a design-canvas point
    Vec2 canvasToCss(Vec2 canvasPoint) const;   // the inverse, for the page's tests
    Letterbox pixelLetterbox() const { return Letterbox::fit(float(surface_.width()), float(surface_.height())); }

    // Draws what changed since the last frame and copies it onto the canvas; returns
    // the number of pixels copied (0: nothing changed).
    long long present(const DrawList& list);
    void presentAgain(); // the whole frame again (the page cleared its canvas)

    Renderer& renderer() { return renderer_; }
    const Surface& frame() const { return surface_; }

  private:
    long long show(const std::vector<PixelRect>& rects);
    Renderer renderer_;
    Surface surface_;
    float cssWidth_ = 1, cssHeight_ = 1;
};

} // namespace platform
