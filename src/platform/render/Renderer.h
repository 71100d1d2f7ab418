// The one drawing path: turns a frame's draw list into pixels on a Surface with the
// software rasteriser, at the letterbox's scale, so the window and the offscreen PNG
// show exactly the same picture. Keeps the textures of the pictures it has seen and
// the font's glyphs between frames.
//
// A window redraws only what changed: update() compares each command with the frame
// before (what it draws and the pixels it covers) and redraws just the rectangle the
// differences touch. The pixels come out exactly as a full redraw would make them.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/Surface.h"

#include <map>
#include <memory>
#include <vector>

namespace platform {

class Font;
class GameObject;

class Renderer {
  public:
    explicit Renderer(Font* font);   // nullptr: text is not drawn

    // Draws `list` onto all of `target`: the bars and the canvas background, then every
    // command. The next update() redraws everything.
    void render(const DrawList& list, Surface& target, const Letterbox& box);
    // collectDrawList(root) then render.
    void renderTree(GameObject& root, Surface& target, const Letterbox& box);
    // Brings `target`, which holds this renderer's last frame, up to `list`: redraws
    // only the rectangle that changed (everything when the size or letterbox did).
    // Returns that rectangle; empty when nothing changed.
    PixelRect update(const DrawList& list, Surface& target, const Letterbox& box);
    void forget() { previous_.clear(); } // the next update redraws everything

    void setBackground(Color canvas, Color bars) { canvas_ = canvas, bars_ = bars; }
    size_t cachedTextures() const { return textures_.size(); }
    long long pixelsTouched() const { return touched_; }

    // --- For update() and its tests ---
    struct Footprint {
        std::uint64_t print = 0;   // the command's fingerprint
        PixelRect pixels;          // what it may touch, within its clips
    };
    std::vector<Footprint> footprints(const DrawList& list, const Letterbox& box, PixelRect target);
    // The rectangle covering every command that appeared, went, changed or moved in
    // the drawing order between two frames.
    static PixelRect damage(const std::vector<Footprint>& before, const std::vector<Footprint>& after);

  private:
    void renderRegion(const DrawList& list, Surface& target, const Letterbox& box, PixelRect region);
    const Texture& textureFor(const std::shared_ptr<const Picture>& picture);
    void drawText(Rasterizer& r, const DrawCommand& c, const Affine2& toDevice);
    PixelRect textPixels(const DrawCommand& c, const Affine2& toDevice);
    struct Cached {
        std::weak_ptr<const Picture> picture;
        Texture texture;
        unsigned lastUse = 0;
    };
    Font* font_;
    Color canvas_ = Color::hex(0xF5F0E6);
    Color bars_ = Color::hex(0x1E2430);
    std::map<const Picture*, Cached> textures_;
    unsigned frame_ = 0;
    long long touched_ = 0;
    std::vector<Footprint> previous_;
    Letterbox previousBox_;
    int previousW_ = -1, previousH_ = -1;
};

} // namespace platform
