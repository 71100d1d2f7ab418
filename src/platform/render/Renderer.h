// The one drawing path: turns a frame's draw list into pixels on a Surface with the
// software rasteriser, at the letterbox's scale, so the window and the offscreen PNG
// show exactly the same picture. Keeps the textures of the pictures it has seen and
// the font's glyphs between frames.
//
// A window redraws only what changed: update() compares each command with the frame
// before (what it draws and the pixels it covers) and redraws just the rectangles the
// differences touch (a few apart rather than one that spans them all). The pixels
// come out exactly as a full redraw would make them. Commands that cannot touch the
// region being drawn are passed over (no texture is made for them, no text laid
// out), and drawing starts at the last opaque plain rectangle that covers it all.
// While large parts of the screen change every frame over a still background (the
// museum's visitors and coins over its wall), the first commands that have stayed the
// same are kept drawn in a background copy: a region starts from that copy.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/Surface.h"
#include "platform/render/TextureBatch.h"

#include <map>
#include <memory>
#include <unordered_map>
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
    // Returns the rectangle around what it redrew; empty when nothing changed.
    PixelRect update(const DrawList& list, Surface& target, const Letterbox& box);
    // The rectangles the last update() redrew (apart, each drawn whole).
    const std::vector<PixelRect>& updatedRegions() const { return regions_; }
    void forget() { previous_.clear(); } // the next update redraws everything

    void setBackground(Color canvas, Color bars) { canvas_ = canvas, bars_ = bars; }
    // The pictures `list` shows through `box`, each with the level it is drawn at (to
    // make their textures ahead, in a TextureBatch), and textures made so, taken in.
    static std::vector<TextureBatch::Made> picturesShown(const DrawList& list, const Letterbox& box);
    void adopt(std::vector<TextureBatch::Made> made);
    size_t cachedTextures() const { return textures_.size(); }
    // Whether pixels an opaque picture drawn later paints over are passed over (on
    // unless turned off, to compare against).
    void setSkipPaintedOver(bool on) { skipPaintedOver_ = on; }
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
    // The same changes as a few rectangles: the changed pixels of each, merged where
    // they touch or lie close; at most `most` (beyond that, their union).
    size_t backgroundCommands() const { return backgroundCount_; } // kept drawn in the background copy
    static std::vector<PixelRect> damageRects(const std::vector<Footprint>& before, const std::vector<Footprint>& after,
                                              size_t most = 16);

  private:
    // Draws commands [begin, end) into `region`; begin > 0: the target already holds
    // what the commands before it drew there.
    void renderRegion(const DrawList& list, const std::vector<Footprint>& prints, Surface& target, const Letterbox& box,
                      PixelRect region, size_t begin = 0, size_t end = size_t(-1));
    // Fills `cover` over `region` with the marks of the commands [first, end) that lay
    // pixels wholly opaque; false when none does.
    bool coverRegion(const DrawList& list, const std::vector<Footprint>& prints, Surface& target,
                     const Letterbox& box, PixelRect region, size_t first, size_t end,
                     Rasterizer::Cover& cover);
    void keepBackground(const DrawList& list, const std::vector<Footprint>& now, const Letterbox& box, long long redrawn,
                        long long screen);
    const Texture& textureFor(const std::shared_ptr<const Picture>& picture);
    // Makes the textures the regions will need and do not have yet, several at once on
    // worker threads when there are many (a new screen's first frame).
    void prepareTextures(const DrawList& list, const std::vector<Footprint>& prints, const std::vector<PixelRect>& regions);
    void drawText(Rasterizer& r, const DrawCommand& c, const Affine2& toDevice);
    PixelRect textPixels(const DrawCommand& c, const Affine2& toDevice);
    const TextLayout& layoutFor(const DrawCommand& c, float deviceScale); // cached by text, box and scale
    void forgetUnused();
    // Textures past this many bytes make room by letting go of other screens' pictures.
    static constexpr size_t kTextureBudget = size_t(6) << 20;
    static constexpr size_t kMostMarks = 32767; // a cover map entry compares as a signed 16-bit value
    void makeRoom(const DrawList& list, size_t incoming);
    struct CachedLayout {
        TextLayout layout;
        unsigned lastUse = 0;
    };
    std::unordered_map<std::uint64_t, CachedLayout> layouts_;
    std::vector<PixelRect> regions_;
    // The background copy: commands [0, backgroundCount_) drawn alone on the whole target.
    Surface background_;
    std::vector<std::uint16_t> coverMap_; // renderRegion's cover (Rasterizer::Cover)
    bool skipPaintedOver_ = true;
    size_t backgroundCount_ = 0;
    std::vector<Footprint> backgroundPrints_;
    int busyFrames_ = 0;        // frames in a row that redrew a large share of the screen
    unsigned backgroundUse_ = 0; // the frame it last served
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
