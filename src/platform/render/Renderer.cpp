#include "platform/render/Renderer.h"

#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace platform {

Renderer::Renderer(Font* font) : font_(font) {}

static PixelRect unite(PixelRect a, PixelRect b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

static PixelRect deviceBounds(const Affine2& m, Rect r) {
    Vec2 p[4] = {m.apply(r.min()), m.apply({r.x + r.width, r.y}), m.apply(r.max()), m.apply({r.x, r.y + r.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    return {int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1, int(std::ceil(y1)) + 1};
}

static PixelRect clipRect(const Affine2& m, Rect r) {
    Vec2 p[4] = {m.apply(r.min()), m.apply({r.x + r.width, r.y}), m.apply(r.max()), m.apply({r.x, r.y + r.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    return {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1))};
}


const Texture& Renderer::textureFor(const std::shared_ptr<const Picture>& picture) {
    auto it = textures_.find(picture.get());
    if (it != textures_.end() && it->second.picture.lock() == picture) {
        it->second.lastUse = frame_;
        return it->second.texture;
    }
    Cached c{picture, Texture(*picture), frame_};
    return (textures_[picture.get()] = std::move(c)).texture;
}

void Renderer::renderTree(GameObject& root, Surface& target, const Letterbox& box) {
    render(collectDrawList(root), target, box);
}

// A device-space rectangle (y down) as the rasteriser's local space (y up).
static const Affine2 kDeviceFlip{1, 0, 0, -1, 0, 0};

void Renderer::drawText(Rasterizer& r, const DrawCommand& c, const Affine2& m) {
    if (!font_) return;
    float ds = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (ds <= 0) return;
    TextLayout layout = layoutText(*font_, c.runs, c.box, ds);
    Vec2 topLeft{c.local.x, c.local.y + c.local.height};
    bool straight = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0;
    if (straight) {
        // Whole pixels: glyphs were rendered at this size, so they land sharp.
        Vec2 o = m.apply(topLeft);
        o = {std::round(o.x), std::round(o.y)};
        for (auto& g : layout.glyphs) {
            auto& gl = font_->glyph(g.codepoint, g.pixelSize);
            if (gl.texture.empty()) continue;
            float x = o.x + g.x, y = o.y + g.y;
            r.drawTexture(gl.texture, kDeviceFlip, {x, -(y + float(gl.height)), float(gl.width), float(gl.height)}, g.color);
        }
        return;
    }
    for (auto& g : layout.glyphs) {
        auto& gl = font_->glyph(g.codepoint, g.pixelSize);
        if (gl.texture.empty()) continue;
        Rect q{topLeft.x + g.x / ds, topLeft.y - (g.y + float(gl.height)) / ds, float(gl.width) / ds, float(gl.height) / ds};
        r.drawTexture(gl.texture, m, q, g.color);
    }
}

void Renderer::render(const DrawList& list, Surface& target, const Letterbox& box) {
    renderRegion(list, target, box, target.bounds());
    previous_.clear(); // an update after this draws everything
}

PixelRect Renderer::textPixels(const DrawCommand& c, const Affine2& m) {
    PixelRect out = deviceBounds(m, c.local);
    if (!font_) return out;
    float ds = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (ds <= 0) return out;
    // Text may run past its rectangle: take the glyphs' own extent too.
    TextLayout layout = layoutText(*font_, c.runs, c.box, ds);
    Vec2 topLeft{c.local.x, c.local.y + c.local.height};
    for (auto& g : layout.glyphs) {
        auto& gl = font_->glyph(g.codepoint, g.pixelSize);
        Rect q{topLeft.x + (g.x - 1) / ds, topLeft.y - (g.y + float(gl.height) + 1) / ds, (float(gl.width) + 2) / ds,
               (float(gl.height) + 2) / ds};
        out = unite(out, deviceBounds(m, q));
    }
    return out;
}

PixelRect Renderer::update(const DrawList& list, Surface& target, const Letterbox& box) {
    bool same = previousW_ == target.width() && previousH_ == target.height() && previousBox_.scale == box.scale &&
                previousBox_.offset == box.offset && !previous_.empty();
    auto now = footprints(list, box, target.bounds());
    if (!same) {
        renderRegion(list, target, box, target.bounds());
        previous_ = std::move(now);
        previousBox_ = box;
        previousW_ = target.width(), previousH_ = target.height();
        return target.bounds();
    }
    PixelRect region = damage(previous_, now).intersect(target.bounds());
    if (!region.empty()) renderRegion(list, target, box, region);
    previous_ = std::move(now);
    return region;
}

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
        if (f.pixels.empty()) f.pixels = {};
        out.push_back(f);
    }
    return out;
}

PixelRect Renderer::damage(const std::vector<Footprint>& before, const std::vector<Footprint>& after) {
    auto key = [](const Footprint& f) {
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
        highest = std::max(highest, (long long)i);
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!matched[i]) region = unite(region, before[i].pixels); // gone or changed
    return region;
}

void Renderer::renderRegion(const DrawList& list, Surface& target, const Letterbox& box, PixelRect region) {
    ++frame_;
    Rasterizer r(target);
    r.pushClip(region);
    // The bars: the parts of the region the canvas does not wholly cover (its edge
    // pixels get the bar colour first, and the canvas blends over it).
    Affine2 device{1, 0, 0, -1, 0, 0};
    PixelRect cv{int(std::ceil(box.offset.x)), int(std::ceil(box.offset.y)), int(std::floor(box.offset.x + box.canvas.x * box.scale)),
                 int(std::floor(box.offset.y + box.canvas.y * box.scale))};
    auto bar = [&](PixelRect b) {
        b = b.intersect(region);
        if (!b.empty()) r.fillRect(device, {float(b.x0), -float(b.y1), float(b.x1 - b.x0), float(b.y1 - b.y0)}, bars_);
    };
    bar({region.x0, region.y0, region.x1, cv.y0});
    bar({region.x0, cv.y1, region.x1, region.y1});
    bar({region.x0, cv.y0, cv.x0, cv.y1});
    bar({cv.x1, cv.y0, region.x1, cv.y1});
    Affine2 toDevice = box.toDevice();
    r.fillRect(toDevice, {0, 0, box.canvas.x, box.canvas.y}, canvas_);
    r.pushClip(box.canvasPixels());
    for (auto& c : list.commands) {
        Affine2 m = toDevice * c.toCanvas;
        switch (c.kind) {
        case DrawCommand::Kind::Quad:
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
    touched_ = r.pixelsTouched();
    // Forget textures of pictures that are gone or unused for a while.
    if (frame_ % 120 == 0)
        for (auto it = textures_.begin(); it != textures_.end();)
            it = (it->second.picture.expired() || frame_ - it->second.lastUse > 600) ? textures_.erase(it) : std::next(it);
}

} // namespace platform
