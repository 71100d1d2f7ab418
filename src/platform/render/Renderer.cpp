/*
 * Turns a list of draw commands into pixels, either whole with render() or only where something
 * changed with update(). Both first compute a footprint for each command, the pixels it can touch
 * inside its clips, and then have renderRegion() walk the list through a Rasterizer for one
 * rectangle at a time. update() finds its rectangles by comparing the new footprints with those of
 * the last update, so the target must still hold what that update drew. The frame counter is
 * raised first in both, because it stamps the cached textures and text layouts and decides when
 * unused ones are let go. When much of the screen keeps changing, the unchanged first commands are
 * kept as a background copy that is pasted instead of drawn again.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Font.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <unordered_map>

namespace platform {

// The font may be null: text is then not drawn, and its footprint is just its rectangle.
Renderer::Renderer(Font* font) : font_(font) {}

// An empty rectangle counts as nothing, so a running union can start from an empty one without
// being stretched to the origin.
static PixelRect unite(PixelRect a, PixelRect b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Takes all four corners because the transform may turn the rectangle, then rounds outwards with
// one pixel to spare: x from 10.2 to 20.5 gives 9 to 22. Footprints decide what is skipped and
// what is redrawn, so they may be too large but not too small.
static PixelRect deviceBounds(const Affine2& m, Rect r) {
    Vec2 p[4] = {m.apply(r.min()), m.apply({r.x + r.width, r.y}), m.apply(r.max()), m.apply({r.x, r.y + r.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    return {int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1, int(std::ceil(y1)) + 1};
}

// Rounds to the nearest pixel edge without a margin, so x from 10.2 to 20.5 gives 10 to 21. A
// turned clip becomes the upright box around it. Footprints, marking and drawing must all use this
// same rounding, or they would disagree about what a clip lets through.
static PixelRect clipRect(const Affine2& m, Rect r) {
    Vec2 p[4] = {m.apply(r.min()), m.apply({r.x + r.width, r.y}), m.apply(r.max()), m.apply({r.x, r.y + r.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    return {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1))};
}


// The cache is keyed by the picture's address, which a new picture can reuse once the old one is
// freed. The weak pointer tells the two apart, and a stale entry is overwritten. The reference
// returned lasts until its entry is replaced or erased.
const Texture& Renderer::textureFor(const std::shared_ptr<const Picture>& picture) {
    auto it = textures_.find(picture.get());
    if (it != textures_.end() && it->second.picture.lock() == picture) {
        it->second.lastUse = frame_;
        return it->second.texture;
    }
    Cached c{picture, Texture(*picture), frame_};
    picture->release(); // the texture is the copy that is drawn from now on
    return (textures_[picture.get()] = std::move(c)).texture;
}

namespace {
// A running hash in which the order of the bytes matters. Floats go in by their bit pattern, so
// any difference in the bits gives other input, even between 0 and -0.
struct KeyHash {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void f(float v) { bytes(&v, sizeof v); }
};
} // namespace

// The key must take in everything the layout depends on: the runs, the box and the scale `ds`. The
// same text at another scale therefore gets its own layout. The font is dereferenced here, so
// callers check it for null first.
const TextLayout& Renderer::layoutFor(const DrawCommand& c, float ds) {
    KeyHash k;
    for (auto& r : c.runs) {
        k.bytes(r.text.data(), r.text.size());
        k.f(r.size), k.f(r.color.r), k.f(r.color.g), k.f(r.color.b), k.f(r.color.a);
        k.bytes(&r.newLine, 1);
        k.bytes("|", 1);
    }
    const TextBox& b = c.box;
    k.f(b.width), k.f(b.height), k.f(b.baseSize), k.f(b.minSize), k.f(b.maxSize), k.f(b.lineSpacing), k.f(ds);
    // Two bits for each alignment and one for each switch: hAlign 1, vAlign 2, wrap on and bestFit
    // off give 1 + 8 + 16 = 25.
    int flags = int(b.hAlign) | int(b.vAlign) << 2 | int(b.wrap) << 4 | int(b.bestFit) << 5;
    k.bytes(&flags, sizeof flags);
    auto it = layouts_.find(k.h);
    if (it == layouts_.end()) it = layouts_.emplace(k.h, CachedLayout{layoutText(*font_, c.runs, c.box, ds), frame_}).first;
    it->second.lastUse = frame_;
    return it->second.layout;
}

// Collects the pictures that visible quads need and that have no valid texture yet, makes room for
// them, and builds them together if there are enough. It must run before drawing, so that
// makeRoom() evicts before the new textures exist.
void Renderer::prepareTextures(const DrawList& list, const std::vector<Footprint>& prints, const std::vector<PixelRect>& regions) {
    constexpr size_t kWorthThreads = 6; // fewer new textures are made one by one as drawn
    std::vector<std::shared_ptr<const Picture>> missing;
    for (size_t i = 0; i < list.commands.size() && i < prints.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind != DrawCommand::Kind::Quad || !c.picture || c.picture->empty()) continue;
        bool shown = false;
        // Footprints are already cut by the clips, so a picture that is clipped away or lies
        // outside the regions being redrawn costs no texture.
        for (auto& r : regions) shown |= !prints[i].pixels.intersect(r).empty();
        if (!shown) continue;
        auto it = textures_.find(c.picture.get());
        if (it != textures_.end() && it->second.picture.lock() == c.picture) continue;
        // A picture used by several commands is listed once, which keeps it from being built twice
        // or counted twice in `incoming`.
        if (std::find(missing.begin(), missing.end(), c.picture) == missing.end()) missing.push_back(c.picture);
    }
    if (!missing.empty()) {
        size_t incoming = 0;
        for (auto& p : missing) incoming += size_t(p->width) * size_t(p->height) * 4;
        makeRoom(list, incoming);
    }
    // With five or fewer missing, textureFor() builds each one when it is first drawn. Room has
    // been made for them either way.
    if (missing.size() < kWorthThreads) return;
    adopt(TextureBatch(std::move(missing), true).take());
}

// Stores finished textures as if they had been used in the current frame, so forgetUnused() does
// not take them for idle ones. An entry left at the same address by an earlier picture is
// replaced.
void Renderer::adopt(std::vector<TextureBatch::Made> made) {
    for (auto& m : made) {
        m.picture->release();
        textures_[m.picture.get()] = Cached{m.picture, std::move(m.texture), frame_};
    }
}

// Lists each picture that would show on the canvas once, in order of first use, with an empty
// texture and the level it is read at. It follows the clips itself and needs neither a target nor
// footprints.
std::vector<TextureBatch::Made> Renderer::picturesShown(const DrawList& list, const Letterbox& box) {
    const Affine2 toDevice = box.toDevice();
    std::vector<PixelRect> clips{box.canvasPixels()};
    std::vector<TextureBatch::Made> shown;
    for (const DrawCommand& c : list.commands) {
        const Affine2 m = toDevice * c.toCanvas;
        // Each clip is stored already cut by the one around it, so the last entry alone is the
        // clip in force. The canvas at the bottom is never popped, even by a surplus PopClip.
        if (c.kind == DrawCommand::Kind::PushClip) clips.push_back(clipRect(m, c.local).intersect(clips.back()));
        else if (c.kind == DrawCommand::Kind::PopClip && clips.size() > 1) clips.pop_back();
        if (c.kind != DrawCommand::Kind::Quad || !c.picture || c.picture->empty() || c.color.a <= 0) continue;
        if (deviceBounds(m, c.local).intersect(clips.back()).empty()) continue;
        const int level = Rasterizer::levelFor(c.picture->width, c.picture->height, m, c.local, {0, 0, 1, 1}, c.slice);
        auto it = std::find_if(shown.begin(), shown.end(), [&](auto& s) { return s.picture == c.picture; });
        if (it == shown.end()) shown.push_back({c.picture, Texture(), level});
        else it->level = std::max(it->level, level);
    }
    return shown;
}

void Renderer::renderTree(GameObject& root, Surface& target, const Letterbox& box) {
    render(collectDrawList(root), target, box);
}

// A device-space rectangle (y down) as the rasteriser's local space (y up).
static const Affine2 kDeviceFlip{1, 0, 0, -1, 0, 0};

// Layout positions are in device pixels, y down from the text's top-left corner. Upright text is
// placed on whole pixels directly. Other text has its glyphs divided by `ds` into local units and
// sent through `m`: at scale 2 a glyph 20 pixels wide becomes 10 units, which `m` turns back into
// 20.
void Renderer::drawText(Rasterizer& r, const DrawCommand& c, const Affine2& m) {
    if (!font_) return;
    // The root of the area scale, which a turn does not change: stretching by 2 across and 8 down
    // gives 4. A transform that flattens the text gives 0 and stops here, before anything is
    // divided by it.
    float ds = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (ds <= 0) return;
    const TextLayout& layout = layoutFor(c, ds);
    Vec2 topLeft{c.local.x, c.local.y + c.local.height};
    // Neither turned nor mirrored. An upright transform has a negative `m.d` because local y
    // points up and device y down.
    bool straight = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0;
    if (straight) {
        // Whole pixels: glyphs were rendered at this size, so they land sharp.
        Vec2 o = m.apply(topLeft);
        o = {std::round(o.x), std::round(o.y)};
        for (auto& g : layout.glyphs) {
            auto& gl = font_->glyph(g.codepoint, g.pixelSize);
            if (gl.texture.empty()) continue;
            // The rasteriser wants a rectangle with y up, so the glyph's bottom edge is negated to
            // become the lower y: a glyph 20 high with its top at 100 spans -120 to -100, and
            // kDeviceFlip brings it back to 100 to 120.
            float x = o.x + g.x + float(gl.left), y = o.y + g.y;
            r.drawTexture(gl.texture, kDeviceFlip, {x, -(y + float(gl.height)), float(gl.width), float(gl.height)}, g.color);
        }
        return;
    }
    for (auto& g : layout.glyphs) {
        auto& gl = font_->glyph(g.codepoint, g.pixelSize);
        if (gl.texture.empty()) continue;
        Rect q{topLeft.x + (g.x + float(gl.left)) / ds, topLeft.y - (g.y + float(gl.height)) / ds, float(gl.width) / ds,
               float(gl.height) / ds};
        r.drawTexture(gl.texture, m, q, g.color);
    }
}

// Draws the whole target without using the background copy. The next update() finds previous_
// empty and so drops that copy as well.
void Renderer::render(const DrawList& list, Surface& target, const Letterbox& box) {
    ++frame_;
    touched_ = 0;
    auto prints = footprints(list, box, target.bounds());
    prepareTextures(list, prints, {target.bounds()});
    renderRegion(list, prints, target, box, target.bounds());
    previous_.clear(); // an update after this draws everything
    forgetUnused();
}

// Grows the text's box by each glyph's quad, placed as drawText() places turned glyphs. The extra
// pixel on each side leaves room for the rounding of straight text.
PixelRect Renderer::textPixels(const DrawCommand& c, const Affine2& m) {
    PixelRect out = deviceBounds(m, c.local);
    if (!font_) return out;
    float ds = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (ds <= 0) return out;
    // Text may run past its rectangle: take the glyphs' own extent too.
    const TextLayout& layout = layoutFor(c, ds);
    Vec2 topLeft{c.local.x, c.local.y + c.local.height};
    for (auto& g : layout.glyphs) {
        auto& gl = font_->glyph(g.codepoint, g.pixelSize);
        Rect q{topLeft.x + (g.x + float(gl.left) - 1) / ds, topLeft.y - (g.y + float(gl.height) + 1) / ds, (float(gl.width) + 2) / ds,
               (float(gl.height) + 2) / ds};
        out = unite(out, deviceBounds(m, q));
    }
    return out;
}

// Redraws only the changed rectangles and returns the one rectangle around them, empty if nothing
// changed. The order matters: damageRects() and keepBackground() compare with previous_, so it is
// replaced only after drawing.
PixelRect Renderer::update(const DrawList& list, Surface& target, const Letterbox& box) {
    ++frame_;
    touched_ = 0;
    // Old footprints only help if size and placement are unchanged. previous_ is empty on the
    // first update, after render() and after an empty list, and each of these redraws everything.
    bool same = previousW_ == target.width() && previousH_ == target.height() && previousBox_.scale == box.scale &&
                previousBox_.offset == box.offset && !previous_.empty();
    auto now = footprints(list, box, target.bounds());
    regions_.clear();
    PixelRect all{};
    if (!same) {
        regions_.push_back(target.bounds());
        previousBox_ = box;
        previousW_ = target.width(), previousH_ = target.height();
        backgroundCount_ = 0;
    } else {
        for (PixelRect r : damageRects(previous_, now))
            if (!(r = r.intersect(target.bounds())).empty()) regions_.push_back(r);
    }
    // damageRects() returns rectangles that do not overlap, so no pixel is counted twice.
    long long redrawn = 0;
    for (PixelRect r : regions_) redrawn += (long long)(r.x1 - r.x0) * (r.y1 - r.y0);
    prepareTextures(list, now, regions_);
    // Only when the last frame is comparable; otherwise the copy was already given up above. It
    // comes before the drawing loop, so a copy made now is used in this same frame.
    if (same) keepBackground(list, now, box, redrawn, (long long)target.width() * target.height());
    for (PixelRect r : regions_) {
        // The copy already holds the bars, the canvas and the first backgroundCount_ commands, so
        // its rows replace that part and drawing goes on from the next command.
        if (backgroundCount_ > 0 && background_.width() == target.width() && background_.height() == target.height()) {
            for (int y = r.y0; y < r.y1; ++y)
                std::memcpy(target.row(y) + size_t(r.x0) * 4, background_.row(y) + size_t(r.x0) * 4, size_t(r.x1 - r.x0) * 4);
            renderRegion(list, now, target, box, r, backgroundCount_);
            // Keeps the copy alive: keepBackground() frees it after more than 120 frames without
            // use.
            backgroundUse_ = frame_;
        } else {
            renderRegion(list, now, target, box, r);
        }
        all = unite(all, r);
    }
    previous_ = std::move(now);
    forgetUnused();
    return all;
}

// Keeps a picture of the leading commands that do not change, so that busy frames need not draw
// them again. Expects previous_ to be the frame before `now`, at the same size and placement.
void Renderer::keepBackground(const DrawList& list, const std::vector<Footprint>& now, const Letterbox& box, long long redrawn,
                              long long screen) {
    constexpr double kBusyShare = 0.2; // of the screen redrawn in a frame
    constexpr int kBusyFrames = 3;     // in a row, before a background copy is made
    constexpr size_t kLeast = 4;       // commands worth keeping
    // Still the same first commands? Otherwise the copy is stale.
    if (backgroundCount_ > 0) {
        bool same = backgroundCount_ <= now.size();
        for (size_t i = 0; same && i < backgroundCount_; ++i)
            same = now[i].print == backgroundPrints_[i].print && now[i].pixels == backgroundPrints_[i].pixels;
        if (!same) backgroundCount_ = 0;
    }
    // One calm frame starts the count again. On a screen of 1,000,000 pixels, a frame is busy from
    // 200,000 redrawn pixels on.
    busyFrames_ = double(redrawn) >= kBusyShare * double(screen) ? busyFrames_ + 1 : 0;
    if (backgroundCount_ == 0 && busyFrames_ >= kBusyFrames) {
        // The commands that stayed the same since the last frame, up to a point outside
        // every clip.
        size_t stable = 0;
        int depth = 0;
        for (size_t i = 0; i < now.size() && i < previous_.size(); ++i) {
            if (now[i].print != previous_[i].print || !(now[i].pixels == previous_[i].pixels)) break;
            auto k = list.commands[i].kind;
            if (k == DrawCommand::Kind::PushClip) ++depth;
            else if (k == DrawCommand::Kind::PopClip) depth = std::max(0, depth - 1);
            // The cut may only fall where no clip is open, since drawing from there starts without
            // the earlier PushClips. For Quad, PushClip, Quad, PopClip, all unchanged, `stable`
            // goes 1, 1, 1, 4; had the PopClip changed, it would stay 1.
            if (depth == 0) stable = i + 1;
        }
        if (stable >= kLeast) {
            int w = previousW_, h = previousH_;
            if (background_.width() != w || background_.height() != h) background_.resize(w, h);
            // Draws the whole copy, bars and canvas included, because later frames may take any
            // rectangle from it.
            renderRegion(list, now, background_, box, background_.bounds(), 0, stable);
            backgroundCount_ = stable;
            backgroundPrints_.assign(now.begin(), now.begin() + long(stable));
            backgroundUse_ = frame_;
        }
    }
    // Let the copy go once the screen has calmed down.
    if (frame_ - backgroundUse_ > 120 && background_.width() > 0) {
        background_ = Surface();
        backgroundCount_ = 0;
    }
}

// Gives one entry per command in list order, so that prints[i] belongs to commands[i]. A
// PushClip's pixels are the clip it leaves in force, so a changed clip counts as a change over
// that area; a PopClip has none.
std::vector<Renderer::Footprint> Renderer::footprints(const DrawList& list, const Letterbox& box, PixelRect target) {
    std::vector<Footprint> out;
    out.reserve(list.commands.size());
    std::vector<PixelRect> clips{target.intersect(box.canvasPixels())};
    Affine2 toDevice = box.toDevice();
    for (auto& c : list.commands) {
        Footprint f{commandFingerprint(c), {}};
        Affine2 m = toDevice * c.toCanvas;
        switch (c.kind) {
        case DrawCommand::Kind::Quad:
            f.pixels = deviceBounds(m, c.local).intersect(clips.back());
            break;
        case DrawCommand::Kind::Text:
            f.pixels = textPixels(c, m).intersect(clips.back());
            break;
        case DrawCommand::Kind::PushClip:
            f.pixels = clipRect(m, c.local).intersect(clips.back());
            clips.push_back(f.pixels);
            break;
        case DrawCommand::Kind::PopClip:
            if (clips.size() > 1) clips.pop_back();
            break;
        }
        // Empty rectangles can hold different numbers. Making them alike keeps a command that
        // moves about out of sight from counting as changed by its position.
        if (f.pixels.empty()) f.pixels = {};
        out.push_back(f);
    }
    return out;
}

// Matches old and new commands by fingerprint and pixels, and returns the box around whatever has
// no partner. A command that moved has none on either side, so both its old and its new place are
// included.
PixelRect Renderer::damage(const std::vector<Footprint>& before, const std::vector<Footprint>& after) {
    auto key = [](const Footprint& f) {
        // The casts to 32 bits stop a negative coordinate from spreading its sign over the upper
        // half of the key. Each side is mixed differently, so swapped coordinates give another
        // key.
        return f.print ^ (std::uint64_t(std::uint32_t(f.pixels.x0)) * 0x9E3779B97F4A7C15ull) ^
               (std::uint64_t(std::uint32_t(f.pixels.y0)) << 21) ^ (std::uint64_t(std::uint32_t(f.pixels.x1)) << 42) ^
               (std::uint64_t(std::uint32_t(f.pixels.y1)) * 0xC2B2AE3D27D4EB4Full);
    };
    // Old commands by what they are, in order, to match the new ones against.
    std::unordered_map<std::uint64_t, std::vector<size_t>> old;
    for (size_t i = before.size(); i-- > 0;) old[key(before[i])].push_back(i); // back = lowest index
    std::vector<bool> matched(before.size(), false);
    PixelRect region{};
    long long highest = -1; // the old index of the last matched command, in the new order
    for (auto& f : after) {
        auto it = old.find(key(f));
        if (it == old.end() || it->second.empty()) {
            region = unite(region, f.pixels); // new or changed
            continue;
        }
        size_t i = it->second.back();
        it->second.pop_back();
        matched[i] = true;
        // Drawn in another order than before: what it covers may look different.
        if ((long long)i < highest) region = unite(region, f.pixels);
        // Old order A, B, C and new order B, A, C: B sets this to 1, then A with old index 0 lies
        // below it and its pixels are added. The swap can only show where the two overlap, so A's
        // area is enough.
        highest = std::max(highest, (long long)i);
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!matched[i]) region = unite(region, before[i].pixels); // gone or changed
    return region;
}

std::vector<PixelRect> Renderer::damageRects(const std::vector<Footprint>& before, const std::vector<Footprint>& after,
                                             size_t most) {
    // The same matching as damage(), keeping each changed footprint apart.
    auto key = [](const Footprint& f) {
        return f.print ^ (std::uint64_t(std::uint32_t(f.pixels.x0)) * 0x9E3779B97F4A7C15ull) ^
               (std::uint64_t(std::uint32_t(f.pixels.y0)) << 21) ^ (std::uint64_t(std::uint32_t(f.pixels.x1)) << 42) ^
               (std::uint64_t(std::uint32_t(f.pixels.y1)) * 0xC2B2AE3D27D4EB4Full);
    };
    std::unordered_map<std::uint64_t, std::vector<size_t>> old;
    for (size_t i = before.size(); i-- > 0;) old[key(before[i])].push_back(i);
    std::vector<bool> matched(before.size(), false);
    std::vector<PixelRect> changed;
    long long highest = -1;
    for (auto& f : after) {
        auto it = old.find(key(f));
        if (it == old.end() || it->second.empty()) {
            // A command without visible pixels needs no redraw, and an empty rectangle here could
            // still be merged into others by its coordinates.
            if (!f.pixels.empty()) changed.push_back(f.pixels);
            continue;
        }
        size_t i = it->second.back();
        it->second.pop_back();
        matched[i] = true;
        if ((long long)i < highest && !f.pixels.empty()) changed.push_back(f.pixels);
        highest = std::max(highest, (long long)i);
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!matched[i] && !before[i].pixels.empty()) changed.push_back(before[i].pixels);

    // Merge rectangles that overlap or lie within a few pixels of each other: drawing
    // one rectangle walks the whole list, so many slivers cost more than their area.
    constexpr int kGap = 24;
    std::vector<PixelRect> out;
    for (PixelRect r : changed) {
        // Starts over after each merge, because the grown rectangle may now reach one it missed
        // before. In rows that overlap, x 0 to 10 merges with 30 to 40, while 34 to 44 stays
        // apart.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t j = 0; j < out.size(); ++j) {
                const PixelRect& e = out[j];
                if (e.x0 - kGap < r.x1 && r.x0 < e.x1 + kGap && e.y0 - kGap < r.y1 && r.y0 < e.y1 + kGap) {
                    // The union is taken before the erase, which leaves `e` dangling.
                    r = unite(r, e);
                    out.erase(out.begin() + long(j));
                    merged = true;
                    break;
                }
            }
        }
        out.push_back(r);
    }
    // Past the limit a single box around everything is redrawn, trading extra pixels for fewer
    // walks through the list.
    if (out.size() > most) {
        PixelRect all{};
        for (auto& r : out) all = unite(all, r);
        return {all};
    }
    return out;
}

// Draws commands `begin` up to `end`, cut to `region`. A `begin` above 0 means the target already
// holds the bars, the canvas and the earlier commands, and it must lie outside every clip.
void Renderer::renderRegion(const DrawList& list, const std::vector<Footprint>& prints, Surface& target, const Letterbox& box,
                            PixelRect region, size_t begin, size_t end) {
    end = std::min(end, list.commands.size());
    Rasterizer r(target);
    r.pushClip(region);
    Affine2 toDevice = box.toDevice();
    // The last plain opaque rectangle outside every clip that covers each pixel of the
    // region whole: everything under it is painted over, so drawing starts there.
    size_t first = begin;
    bool covered = begin > 0; // what lies under `begin` is drawn already
    {
        PixelRect canvas = box.canvasPixels();
        // If the region reaches past the canvas, the bars show in it and no command can cover it
        // whole, so the search is skipped.
        bool insideCanvas = region.intersect(canvas) == region;
        int depth = 0;
        // Counts from 0 even when `begin` is later, so that `depth` is right. There is no break:
        // the last rectangle that covers the region wins.
        for (size_t i = 0; i < end && insideCanvas; ++i) {
            const DrawCommand& c = list.commands[i];
            if (c.kind == DrawCommand::Kind::PushClip) ++depth;
            else if (c.kind == DrawCommand::Kind::PopClip) depth = std::max(0, depth - 1);
            if (depth > 0 || c.kind != DrawCommand::Kind::Quad || c.picture || c.color.a < 1 || c.color.r > 1 ||
                c.color.g > 1 || c.color.b > 1)
                continue;
            Affine2 m = toDevice * c.toCanvas;
            // The two corners below describe the whole rectangle only if it is not turned.
            if (m.b != 0 || m.c != 0) continue;
            Vec2 p = m.apply(c.local.min()), q = m.apply(c.local.max());
            float x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x), y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
            // Compared without rounding: an edge at 0.5 would leave the region's first pixel at 0
            // half see-through, and what lies beneath would be needed.
            if (i >= begin && x0 <= float(region.x0) && x1 >= float(region.x1) && y0 <= float(region.y0) &&
                y1 >= float(region.y1))
                first = i, covered = true;
        }
    }
    // Pixels that an opaque picture drawn later (a coin) lays whole are not drawn
    // before it: it paints them over anyway.
    Rasterizer::Cover cover;
    // The rasteriser keeps the pointer, so `cover` is declared outside this test to live as long
    // as the drawing does.
    if (skipPaintedOver_ && coverRegion(list, prints, target, box, region, first, end, cover))
        r.setCover(&cover);
    if (!covered) {
        // The bars: the parts of the region the canvas does not wholly cover (its edge
        // pixels get the bar colour first, and the canvas blends over it).
        Affine2 device{1, 0, 0, -1, 0, 0};
        // The whole pixels inside the canvas: with an offset of 10.4 and a width of 100 pixels,
        // this is 11 to 110. Pixels 10 and 110 are shared, so they get the bar colour first.
        PixelRect cv{int(std::ceil(box.offset.x)), int(std::ceil(box.offset.y)), int(std::floor(box.offset.x + box.canvas.x * box.scale)),
                     int(std::floor(box.offset.y + box.canvas.y * box.scale))};
        auto bar = [&](PixelRect b) {
            b = b.intersect(region);
            if (!b.empty()) r.fillRect(device, {float(b.x0), -float(b.y1), float(b.x1 - b.x0), float(b.y1 - b.y0)}, bars_);
        };
        // The upper and lower bars take the full width and the side bars only the rows between, so
        // no pixel is given the bar colour twice.
        bar({region.x0, region.y0, region.x1, cv.y0});
        bar({region.x0, cv.y1, region.x1, region.y1});
        bar({region.x0, cv.y0, cv.x0, cv.y1});
        bar({cv.x1, cv.y0, region.x1, cv.y1});
        r.fillRect(toDevice, {0, 0, box.canvas.x, box.canvas.y}, canvas_);
    }
    // Pushed only now because the bars lie outside the canvas.
    r.pushClip(box.canvasPixels());
    for (size_t i = first; i < end; ++i) {
        const DrawCommand& c = list.commands[i];
        // Clip commands run even when their area misses the region, or the later pops would remove
        // the wrong clips.
        bool clipCommand = c.kind == DrawCommand::Kind::PushClip || c.kind == DrawCommand::Kind::PopClip;
        // Nothing it draws can land in the region.
        if (!clipCommand && i < prints.size() && prints[i].pixels.intersect(region).empty()) continue;
        // The number marking uses for the same command. The cap never meets a map, since
        // coverRegion() refuses lists longer than kMostMarks.
        r.setMark(std::uint16_t(std::min<size_t>(i + 1, kMostMarks)));
        Affine2 m = toDevice * c.toCanvas;
        switch (c.kind) {
        case DrawCommand::Kind::Quad:
            // A quad with an empty picture draws nothing; only one without a picture is a plain
            // fill.
            if (c.picture && !c.picture->empty()) {
                if (c.slice.border > 0) r.drawSliced(textureFor(c.picture), m, c.local, c.color, c.slice);
                else r.drawTexture(textureFor(c.picture), m, c.local, c.color);
            }
            else if (!c.picture) r.fillRect(m, c.local, c.color);
            break;
        case DrawCommand::Kind::Text:
            drawText(r, c, m);
            break;
        case DrawCommand::Kind::PushClip:
            r.pushClip(clipRect(m, c.local));
            break;
        case DrawCommand::Kind::PopClip:
            r.popClip();
            break;
        }
    }
    // Added up rather than set, because one update may draw several regions and a background copy.
    touched_ += r.pixelsTouched();
}

// Fills the map of tiles that turned, opaque pictures will paint over, and returns whether there
// is anything in it. The clips are followed just as renderRegion() follows them; otherwise tiles
// could be marked that a clip later keeps from being painted.
bool Renderer::coverRegion(const DrawList& list, const std::vector<Footprint>& prints, Surface& target,
                           const Letterbox& box, PixelRect region, size_t first, size_t end,
                           Rasterizer::Cover& cover) {
    constexpr long long kLeastArea = 64 * 64; // smaller regions are not worth the map
    const long long area = (long long)(region.x1 - region.x0) * (region.y1 - region.y0);
    if (area < kLeastArea || end > kMostMarks) return false;
    const Affine2 toDevice = box.toDevice();
    auto candidate = [&](size_t i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind != DrawCommand::Kind::Quad || !c.picture || c.picture->empty() || c.slice.border > 0 ||
            c.color.a < 1)
            return false;
        if (i < prints.size() && prints[i].pixels.intersect(region).empty()) return false;
        const Affine2 m = toDevice * c.toCanvas;
        return m.b != 0 || m.c != 0; // turned: straight pictures are not marked
    };
    // Looks for one candidate first, so that regions without any pay for neither the map nor the
    // marking.
    size_t i = first;
    while (i < end && !candidate(i))
        ++i;
    if (i >= end) return false;
    constexpr int kTile = Rasterizer::kCoverTile;
    // Rounded up so that a partly filled last tile has an entry: 130 pixels in tiles of 4 need 33.
    const int across = (region.x1 - region.x0 + kTile - 1) / kTile,
              down = (region.y1 - region.y0 + kTile - 1) / kTile;
    coverMap_.assign(size_t(across) * size_t(down), 0);
    cover = {coverMap_.data(), region, across};
    Rasterizer marker(target);
    marker.pushClip(region);
    marker.pushClip(box.canvasPixels());
    marker.setCover(&cover);
    bool marked = false;
    // Command i marks with i + 1, which rises as the map requires and leaves 0 for unmarked. A
    // tile marked 8 by command 7 is skipped by the bars, the canvas and commands 0 to 6, but drawn
    // by 7 and those after it.
    for (i = first; i < end; ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind == DrawCommand::Kind::PushClip)
            marker.pushClip(clipRect(toDevice * c.toCanvas, c.local));
        else if (c.kind == DrawCommand::Kind::PopClip)
            marker.popClip();
        else if (candidate(i))
            marked |= marker.markCover(textureFor(c.picture), toDevice * c.toCanvas, c.local, c.color,
                                       std::uint16_t(i + 1));
    }
    return marked;
}

// Before new textures are made past the budget, the textures of pictures this frame
// does not draw at all (another screen's) go, the longest unused first: a screen's
// pictures are not kept while the next screen's are decoded.
void Renderer::makeRoom(const DrawList& list, size_t incoming) {
    size_t held = 0;
    for (auto& [key, c] : textures_) held += c.texture.byteSize();
    // The budget is a goal, not a limit: pictures in this list keep their textures even if the
    // total stays above it.
    if (held + incoming <= kTextureBudget) return;
    std::vector<const Picture*> drawn;
    drawn.reserve(list.commands.size());
    for (auto& c : list.commands)
        if (c.picture) drawn.push_back(c.picture.get());
    // Sorted for the binary search below.
    std::sort(drawn.begin(), drawn.end());
    std::vector<std::map<const Picture*, Cached>::iterator> idle;
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (!std::binary_search(drawn.begin(), drawn.end(), it->first)) idle.push_back(it);
    std::sort(idle.begin(), idle.end(), [](auto& a, auto& b) { return a->second.lastUse < b->second.lastUse; });
    for (auto& it : idle) {
        if (held + incoming <= kTextureBudget) break;
        // The minimum keeps the unsigned total from wrapping below zero. Erasing one map entry
        // leaves the other iterators in `idle` valid.
        held -= std::min(held, it->second.texture.byteSize());
        textures_.erase(it);
    }
}

// Textures of pictures that are gone or no longer drawn, and layouts of texts no longer
// shown, are let go now and then.
void Renderer::forgetUnused() {
    // Checked on every 120th frame only, so an unused entry goes 601 to 720 frames after its last
    // use: one last used in frame 100 goes in frame 720.
    if (frame_ % 120 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();)
        it = (it->second.picture.expired() || frame_ - it->second.lastUse > 600) ? textures_.erase(it) : std::next(it);
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = frame_ - it->second.lastUse > 600 ? layouts_.erase(it) : std::next(it);
}

} // namespace platform
