/*
 * Turns a draw list into pixels on the page's canvas and converts points between page and design
 * coordinates. A resize fixes the frame's size and the CSS size that both conversions scale by.
 * Presenting lets the renderer update the frame in place, then hands the redrawn regions to one
 * shared copying step, which a full repeat uses too.
 */
#include "platform/web/CanvasPresenter.h"

#include <emscripten.h>

#include <vector>

// Copies rectangles of the frame (RGBA, `width` pixels a row, at `pixels` in the
// module's memory) onto the page's canvas. `rects` holds x, y, w, h for each.
EM_JS(void, tavoro_canvas_put, (const std::uint8_t* pixels, int width, int height, const int* rects, int count), {
    const page = Module.tavoroPage;
    if (!page) return;
    const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    const image = new ImageData(data, width, height);
    for (let i = 0; i < count; ++i) {
        // The address counts bytes while HEAP32 counts 4-byte ints: a list at address 64 starts at
        // index 16, and its second rectangle at index 20.
        const r = (rects >> 2) + i * 4;
        page.putRect(image, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
    }
});

namespace platform {

void CanvasPresenter::resize(int pixelWidth, int pixelHeight, float cssWidth, float cssHeight) {
    cssWidth_ = cssWidth > 0 ? cssWidth : 1;
    cssHeight_ = cssHeight > 0 ? cssHeight : 1;
    if (pixelWidth < 1) pixelWidth = 1;
    if (pixelHeight < 1) pixelHeight = 1;
    // A change of CSS size alone keeps the frame and what the renderer remembers of it; only a new
    // pixel size discards them.
    if (surface_.width() != pixelWidth || surface_.height() != pixelHeight) {
        surface_.resize(pixelWidth, pixelHeight);
        renderer_.forget();
    }
}

// Scales to device pixels first, since the letterbox is fitted in those: with 800 CSS pixels over
// a 1600-pixel frame, x = 100 becomes 200 before the letterbox is undone.
Vec2 CanvasPresenter::cssToCanvas(Vec2 p) const {
    Vec2 pixel{p.x * float(surface_.width()) / cssWidth_, p.y * float(surface_.height()) / cssHeight_};
    return pixelLetterbox().windowToCanvas(pixel);
}

Vec2 CanvasPresenter::canvasToCss(Vec2 p) const {
    Vec2 pixel = pixelLetterbox().canvasToWindow(p);
    return {pixel.x * cssWidth_ / float(surface_.width()), pixel.y * cssHeight_ / float(surface_.height())};
}

long long CanvasPresenter::present(const DrawList& list) {
    if (surface_.width() <= 0) return 0;
    PixelRect changed = renderer_.update(list, surface_, pixelLetterbox());
    if (changed.empty()) return 0;
    return show(renderer_.updatedRegions());
}

void CanvasPresenter::presentAgain() { show({surface_.bounds()}); }

long long CanvasPresenter::show(const std::vector<PixelRect>& rects) {
    std::vector<int> packed;
    long long pixels = 0;
    for (PixelRect r : rects) {
        // Clipped so the page is not asked for pixels outside the frame. Corners 10,20 and 30,25
        // are packed as 10, 20, 20, 5 and add 100 pixels to the count.
        r = r.intersect(surface_.bounds());
        if (r.empty()) continue;
        packed.insert(packed.end(), {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
        pixels += (long long)(r.x1 - r.x0) * (r.y1 - r.y0);
    }
    // The frame is opaque, so its premultiplied bytes are plain RGBA.
    if (!packed.empty())
        tavoro_canvas_put(surface_.bytes().data(), surface_.width(), surface_.height(), packed.data(), int(packed.size() / 4));
    return pixels;
}

} // namespace platform
