#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

Affine2 canvasToDevice(float scale, Vec2 offset, float canvasHeight) {
    return {scale, 0, 0, -scale, offset.x, offset.y + scale * canvasHeight};
}

Rasterizer::Rasterizer(Surface& target) : target_(target) { clips_.push_back(target.bounds()); }

void Rasterizer::pushClip(PixelRect r) { clips_.push_back(clips_.back().intersect(r)); }

void Rasterizer::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

void Rasterizer::fillRect(const Affine2& toDevice, Rect local, Color color) {
    draw(nullptr, toDevice, local, color, {0, 0, 1, 1});
}

void Rasterizer::drawTexture(const Texture& texture, const Affine2& toDevice, Rect local, Color tint, Rect uv) {
    if (texture.empty()) return;
    draw(&texture, toDevice, local, tint, uv);
}

void Rasterizer::drawSliced(const Texture& texture, const Affine2& toDevice, Rect local, Color tint, Slice slice) {
    if (texture.empty()) return;
    draw(&texture, toDevice, local, tint, {0, 0, 1, 1}, slice);
}

namespace {

// Box coverage of a pixel by a band, from the pixel centre's distances (in pixels)
// to its two sides: exact for a band at right angles to the pixel grid.
inline float band(float dLow, float dHigh) {
    float c = std::min(0.5f, dLow) + std::min(0.5f, dHigh);
    return c <= 0 ? 0 : (c >= 1 ? 1 : c);
}

struct Sampler {
    const Texture::Level* l;
    // Bilinear, clamped to the edge; u, v in texels of this level, v from the top.
    inline void sample(float u, float v, float out[4]) const {
        float fx = u - 0.5f, fy = v - 0.5f;
        int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        float tx = fx - float(x0), ty = fy - float(y0);
        int x1 = std::clamp(x0 + 1, 0, l->width - 1), y1 = std::clamp(y0 + 1, 0, l->height - 1);
        x0 = std::clamp(x0, 0, l->width - 1);
        y0 = std::clamp(y0, 0, l->height - 1);
        const std::uint8_t* p00 = &l->px[(size_t(y0) * l->width + x0) * 4];
        const std::uint8_t* p10 = &l->px[(size_t(y0) * l->width + x1) * 4];
        const std::uint8_t* p01 = &l->px[(size_t(y1) * l->width + x0) * 4];
        const std::uint8_t* p11 = &l->px[(size_t(y1) * l->width + x1) * 4];
        float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
        for (int k = 0; k < 4; ++k)
            out[k] = (p00[k] * w00 + p10[k] * w10 + p01[k] * w01 + p11[k] * w11) * (1.f / 255.f);
    }
};

inline void blend(std::uint8_t* d, float r, float g, float b, float a) {
    float k = 1 - a;
    d[0] = std::uint8_t(std::min(255.f, r * 255.f + d[0] * k + 0.5f));
    d[1] = std::uint8_t(std::min(255.f, g * 255.f + d[1] * k + 0.5f));
    d[2] = std::uint8_t(std::min(255.f, b * 255.f + d[2] * k + 0.5f));
    d[3] = std::uint8_t(std::min(255.f, a * 255.f + d[3] * k + 0.5f));
}

// One pixel of a turned picture: the bilinear texel at (u, v) (texels of the level, v
// from the top, clamped at the edges), tinted and scaled by the coverage, over `d`, in
// the same fixed point as straight pictures.
inline void blendTexel(std::uint8_t* d, const Texture::Level& l, float u, float v, const int tintFixed[4], float cov) {
    const float fx = u - 0.5f, fy = v - 0.5f;
    const float flx = std::floor(fx), fly = std::floor(fy);
    int x0 = int(flx), y0 = int(fly);
    const int wx = int((fx - flx) * 256 + 0.5f), wy = int((fy - fly) * 256 + 0.5f);
    const int x1 = std::clamp(x0 + 1, 0, l.width - 1), y1 = std::clamp(y0 + 1, 0, l.height - 1);
    x0 = std::clamp(x0, 0, l.width - 1);
    y0 = std::clamp(y0, 0, l.height - 1);
    const std::uint8_t* r0 = &l.px[size_t(y0) * l.width * 4];
    const std::uint8_t* r1 = &l.px[size_t(y1) * l.width * 4];
    const std::uint8_t *p00 = r0 + x0 * 4, *p10 = r0 + x1 * 4, *p01 = r1 + x0 * 4, *p11 = r1 + x1 * 4;
    if ((p00[3] | p10[3] | p01[3] | p11[3]) == 0) return;
    const int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
    int m[4];
    for (int k = 0; k < 4; ++k) m[k] = cov < 1 ? int(float(tintFixed[k]) * cov + 0.5f) : tintFixed[k];
    int src[4];
    for (int k = 0; k < 4; ++k) {
        int t = (p00[k] * w00 + p10[k] * w10 + p01[k] * w01 + p11[k] * w11 + 32768) >> 16;
        src[k] = (t * m[k] + 128) >> 8;
    }
    if (src[3] >= 255) {
        d[0] = std::uint8_t(src[0]), d[1] = std::uint8_t(src[1]), d[2] = std::uint8_t(src[2]), d[3] = 255;
        return;
    }
    const int keep = 255 - src[3];
    for (int k = 0; k < 4; ++k) {
        int val = src[k] + ((d[k] * keep * 257 + 32768) >> 16);
        d[k] = std::uint8_t(val > 255 ? 255 : val);
    }
}

} // namespace

// The common case, a rectangle at right angles to the pixel grid: coverage and
// texture coordinates are worked out once per column and once per row.
void Rasterizer::drawAxisAligned(const Texture::Level* level, const Affine2& inv, PixelRect box, Rect local, float sx,
                                 float sy, Color tint, const Axis& u, const Axis& v) {
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    float x0 = local.x, x1 = local.x + local.width, y0 = local.y, y1 = local.y + local.height;
    cols_.resize(size_t(w));
    rows_.resize(size_t(h));
    auto split = [](float coord, int size, int& i0, int& i1, float& t) {
        float f = coord - 0.5f;
        int a = int(std::floor(f));
        t = f - float(a);
        i0 = std::clamp(a, 0, size - 1);
        i1 = std::clamp(a + 1, 0, size - 1);
    };
    for (int i = 0; i < w; ++i) {
        float lx = inv.a * (float(box.x0 + i) + 0.5f) + inv.tx;
        auto& c = cols_[size_t(i)];
        c.cov = band((lx - x0) * sx, (x1 - lx) * sx);
        if (level) split(u(lx - x0), level->width, c.i0, c.i1, c.t), c.w = int(c.t * 256 + 0.5f);
    }
    for (int j = 0; j < h; ++j) {
        float ly = inv.d * (float(box.y0 + j) + 0.5f) + inv.ty;
        auto& r = rows_[size_t(j)];
        r.cov = band((ly - y0) * sy, (y1 - ly) * sy);
        if (level) split(v(y1 - ly), level->height, r.i0, r.i1, r.t), r.w = int(r.t * 256 + 0.5f);
    }
    float ta = clamp01(tint.a);
    float tr = clamp01(tint.r) * ta, tg = clamp01(tint.g) * ta, tb = clamp01(tint.b) * ta;
    std::uint8_t solid[4];
    premultiply(tint, solid);
    std::uint32_t solid32;
    std::memcpy(&solid32, solid, 4);
    // The tint in fixed point (256 = 1): premultiplied colour, and alpha.
    const int tintFixed[4] = {int(tr * 256 + 0.5f), int(tg * 256 + 0.5f), int(tb * 256 + 0.5f), int(ta * 256 + 0.5f)};
    // The columns a plain opaque colour covers whole: on a wholly covered row they are
    // one run of stores.
    int fullFrom = w, fullTo = w;
    if (!level && ta >= 1) {
        int i = 0;
        while (i < w && !(cols_[size_t(i)].cov >= 1)) ++i;
        fullFrom = i;
        while (i < w && cols_[size_t(i)].cov >= 1) ++i;
        fullTo = i;
    }
    for (int j = 0; j < h; ++j) {
        const auto& r = rows_[size_t(j)];
        if (r.cov <= 0) continue;
        std::uint8_t* row = target_.row(box.y0 + j) + box.x0 * 4;
        if (fullFrom < fullTo && r.cov >= 1) {
            for (int i = fullFrom; i < fullTo; ++i) std::memcpy(row + i * 4, &solid32, 4);
            touched_ += fullTo - fullFrom;
            // the partly covered columns either side, as below
            for (int i = 0; i < w; ++i) {
                if (i == fullFrom) i = fullTo;
                if (i >= w) break;
                float cov = cols_[size_t(i)].cov;
                if (cov <= 0) continue;
                ++touched_;
                if (cov >= 1) std::memcpy(row + i * 4, &solid32, 4);
                else blend(row + i * 4, tr * cov, tg * cov, tb * cov, ta * cov);
            }
            continue;
        }
        const std::uint8_t* t0 = level ? &level->px[size_t(r.i0) * level->width * 4] : nullptr;
        const std::uint8_t* t1 = level ? &level->px[size_t(r.i1) * level->width * 4] : nullptr;
        for (int i = 0; i < w; ++i) {
            const auto& c = cols_[size_t(i)];
            float cov = c.cov * r.cov;
            if (cov <= 0) continue;
            ++touched_;
            std::uint8_t* d = row + i * 4;
            if (!level) {
                if (cov >= 1 && ta >= 1) std::memcpy(d, &solid32, 4);
                else blend(d, tr * cov, tg * cov, tb * cov, ta * cov);
                continue;
            }
            const std::uint8_t *p00 = t0 + c.i0 * 4, *p10 = t0 + c.i1 * 4, *p01 = t1 + c.i0 * 4, *p11 = t1 + c.i1 * 4;
            if ((p00[3] | p10[3] | p01[3] | p11[3]) == 0) continue;
            // Fixed point: bilinear weights sum to 65536, the tint and coverage to 256.
            const int wx = c.w, wy = r.w;
            const int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
            const int* m = tintFixed;
            int local[4];
            if (cov < 1) {
                for (int k = 0; k < 4; ++k) local[k] = int(float(tintFixed[k]) * cov + 0.5f);
                m = local;
            }
            int src[4];
            if ((wx | wy) == 0) // on a texel's centre: the sum is that texel
                for (int k = 0; k < 4; ++k) src[k] = (p00[k] * m[k] + 128) >> 8;
            else
                for (int k = 0; k < 4; ++k) {
                    int t = (p00[k] * w00 + p10[k] * w10 + p01[k] * w01 + p11[k] * w11 + 32768) >> 16;
                    src[k] = (t * m[k] + 128) >> 8;
                }
            if (src[3] >= 255) {
                d[0] = std::uint8_t(src[0]), d[1] = std::uint8_t(src[1]), d[2] = std::uint8_t(src[2]), d[3] = 255;
                continue;
            }
            const int keep = 255 - src[3];
            for (int k = 0; k < 4; ++k) {
                int v = src[k] + ((d[k] * keep * 257 + 32768) >> 16);
                d[k] = std::uint8_t(v > 255 ? 255 : v);
            }
        }
    }
}

void Rasterizer::draw(const Texture* texture, const Affine2& m, Rect local, Color tint, Rect uv, Slice slice) {
    if (local.width <= 0 || local.height <= 0 || tint.a <= 0) return;
    Affine2 inv = m.inverse();
    if (m.a * m.d - m.b * m.c == 0) return;

    // Bounding box of the four corners, one pixel wider for the soft edge.
    Vec2 c[4] = {m.apply(local.min()), m.apply({local.x + local.width, local.y}), m.apply(local.max()),
                 m.apply({local.x, local.y + local.height})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& p : c) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    PixelRect box{int(std::floor(minX)) - 1, int(std::floor(minY)) - 1, int(std::ceil(maxX)) + 1, int(std::ceil(maxY)) + 1};
    box = box.intersect(clips_.back());
    if (box.empty()) return;

    // Device pixels per local unit across the x and y edges.
    float sx = 1.f / std::sqrt(inv.a * inv.a + inv.c * inv.c);
    float sy = 1.f / std::sqrt(inv.b * inv.b + inv.d * inv.d);
    float x0 = local.x, x1 = local.x + local.width, y0 = local.y, y1 = local.y + local.height;

    float ta = clamp01(tint.a);
    float tr = clamp01(tint.r) * ta, tg = clamp01(tint.g) * ta, tb = clamp01(tint.b) * ta;

    Sampler s{nullptr};
    Axis u, v;
    const float corner = std::min({slice.border, local.width / 2, local.height / 2});
    const bool sliced = texture && corner > 0 && slice.u > 0 && slice.v > 0;
    if (texture) {
        // Texels of level 0 per device pixel; each level halves it. A sliced picture
        // picks its level by its corners, which keep their shape.
        float tw = float(texture->width()) * uv.width, th = float(texture->height()) * uv.height;
        float ratio = sliced ? std::max(tw * slice.u / (corner * sx), th * slice.v / (corner * sy))
                             : std::max(tw / (local.width * sx), th / (local.height * sy));
        int lv = ratio > 1 ? int(std::floor(std::log2(ratio))) : 0;
        lv = std::clamp(lv, 0, texture->levelCount() - 1);
        s.l = &texture->level(lv);
        const float lw = float(s.l->width), lh = float(s.l->height);
        if (sliced) {
            u = {0, 0, corner, local.width, lw, std::min(0.5f, slice.u) * lw};
            v = {0, 0, corner, local.height, lh, std::min(0.5f, slice.v) * lh};
        } else {
            u = {lw * uv.x, lw * uv.width / local.width};
            v = {lh * uv.y, lh * uv.height / local.height};
        }
    }
    bool solidOpaque = !texture && ta >= 1;
    // The tint in fixed point (256 = 1), as for straight pictures.
    const int tintFixed[4] = {int(tr * 256 + 0.5f), int(tg * 256 + 0.5f), int(tb * 256 + 0.5f), int(ta * 256 + 0.5f)};
    std::uint8_t solid[4];
    premultiply(tint, solid);

    if (m.b == 0 && m.c == 0) {
        drawAxisAligned(s.l, inv, box, local, sx, sy, tint, u, v);
        return;
    }
    // A pixel is touched only while its centre maps inside the rectangle grown by half
    // a pixel on each side; along a row that is an interval of x. Only that interval
    // (with a pixel to spare) is walked, which for a turned picture is about half its
    // bounding box.
    const float growX = 0.5f / sx, growY = 0.5f / sy;
    auto narrow = [](float k, float base, float lo, float hi, float& from, float& to) {
        // base + k * X within [lo, hi]
        if (k == 0) {
            if (base < lo || base > hi) from = 1, to = 0;
            return;
        }
        float a = (lo - base) / k, b = (hi - base) / k;
        if (a > b) std::swap(a, b);
        from = std::max(from, a), to = std::min(to, b);
    };
    for (int py = box.y0; py < box.y1; ++py) {
        std::uint8_t* row = target_.row(py);
        const float Y = float(py) + 0.5f;
        const float rowX = inv.c * Y + inv.tx, rowY = inv.d * Y + inv.ty;
        float from = float(box.x0), to = float(box.x1);
        narrow(inv.a, rowX, x0 - growX, x1 + growX, from, to);
        narrow(inv.b, rowY, y0 - growY, y1 + growY, from, to);
        if (!(from <= to)) continue;
        const int px0 = std::max(box.x0, int(std::floor(from - 0.5f)) - 1);
        const int px1 = std::min(box.x1, int(std::ceil(to - 0.5f)) + 2);
        for (int px = px0; px < px1; ++px) {
            // Worked out afresh for each pixel, not stepped along the row, so a pixel comes
            // out the same whatever part of the picture is being redrawn.
            const float X = float(px) + 0.5f;
            const float lx = inv.a * X + rowX, ly = inv.b * X + rowY;
            float cov = band((lx - x0) * sx, (x1 - lx) * sx);
            if (cov <= 0) continue;
            cov *= band((ly - y0) * sy, (y1 - ly) * sy);
            if (cov <= 0) continue;
            ++touched_;
            std::uint8_t* d = row + px * 4;
            if (solidOpaque && cov >= 1) {
                d[0] = solid[0], d[1] = solid[1], d[2] = solid[2], d[3] = solid[3];
                continue;
            }
            if (!texture) {
                blend(d, tr * cov, tg * cov, tb * cov, ta * cov);
                continue;
            }
            blendTexel(d, *s.l, u(lx - x0), v(y1 - ly), tintFixed, cov);
        }
    }
}

} // namespace platform
