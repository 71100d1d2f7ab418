#include "platform/render/Renderer.h"

#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>

namespace platform {

Renderer::Renderer(Font* font) : font_(font) {}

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
    ++frame_;
    Rasterizer r(target);
    target.clear(bars_);
    Affine2 toDevice = box.toDevice();
    r.fillRect(toDevice, {0, 0, box.canvas.x, box.canvas.y}, canvas_);
    r.pushClip(box.canvasPixels());
    for (auto& c : list.commands) {
        Affine2 m = toDevice * c.toCanvas;
        switch (c.kind) {
        case DrawCommand::Kind::Quad:
            if (c.picture && !c.picture->empty()) r.drawTexture(textureFor(c.picture), m, c.local, c.color);
            else if (!c.picture) r.fillRect(m, c.local, c.color);
            break;
        case DrawCommand::Kind::Text:
            drawText(r, c, m);
            break;
        case DrawCommand::Kind::PushClip: {
            Vec2 p[4] = {m.apply(c.local.min()), m.apply({c.local.x + c.local.width, c.local.y}), m.apply(c.local.max()),
                         m.apply({c.local.x, c.local.y + c.local.height})};
            float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
            for (auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
            r.pushClip({int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1))});
            break;
        }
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
