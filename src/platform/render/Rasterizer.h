// The software rasteriser behind both back ends. It draws rectangles, placed on the
// target by any affine transform, filled with a colour or a tinted texture, with
// antialiased edges (exact box coverage for axis-aligned edges, so straight pictures
// stay crisp), source-over blending on premultiplied pixels, and a stack of clip
// rectangles. Device space: pixels, y down.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Surface.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// A picture drawn in nine pieces: its corners keep their shape at `border` local
// units (less when the rectangle is smaller than two borders), its edges stretch
// one way and its middle both. `u` and `v` are the border's share of the texture's
// width and height. A border of 0 stretches the whole picture.
struct Slice {
    float border = 0;
    float u = 0, v = 0;
    bool operator==(const Slice&) const = default;
};

class Rasterizer {
  public:
    explicit Rasterizer(Surface& target);

    Surface& target() { return target_; }

    // --- Clipping ---
    void pushClip(PixelRect r); // intersected with the current clip
    void popClip();             // back to the clip before the last push
    PixelRect clip() const { return clips_.back(); }

    // --- Drawing ---
    // `local` is a rectangle in some space with y up; `toDevice` maps that space into
    // device pixels. The colour has straight alpha.
    void fillRect(const Affine2& toDevice, Rect local, Color color);
    // The texture stretched over `local` (its top row at local's top edge), tinted by
    // `tint` (multiplied, alpha included). `uv` picks part of the texture (0..1, y down).
    void drawTexture(const Texture& texture, const Affine2& toDevice, Rect local, Color tint,
                     Rect uv = {0, 0, 1, 1});
    // The texture in nine pieces (see Slice), all of it.
    void drawSliced(const Texture& texture, const Affine2& toDevice, Rect local, Color tint, Slice slice);

    // The level of a texture of w x h texels (0 the picture itself, each next one half
    // as large) that drawing it over `local` placed by `toDevice` reads: the one with
    // one to two texels a pixel. A sliced picture picks it by its corners.
    static int levelFor(int w, int h, const Affine2& toDevice, Rect local, Rect uv = {0, 0, 1, 1}, Slice slice = {});

    // --- Pixels painted over later ---
    // A map over `area` of the target in tiles of kCoverTile x kCoverTile pixels from
    // its top-left corner (rows of `stride` tiles): each entry holds the mark of the
    // last drawing that lays all the tile's pixels (within the area) wholly opaque,
    // or 0. While a cover is set, a drawing made after setMark(k) leaves alone the
    // tiles whose entry is above k (what it would lay there is painted over) as far as
    // it can. The clip must lie within `area`.
    static constexpr int kCoverTile = 4;
    struct Cover {
        std::uint16_t* map = nullptr;
        PixelRect area;
        int stride = 0;
    };
    void setCover(const Cover* cover) { cover_ = cover; }
    void setMark(std::uint16_t mark) { mark_ = mark; }
    // Writes `mark` into the cover over the pixels that drawTexture() with the same
    // arguments would lay wholly opaque, as far as it can tell: a turned picture with
    // see-through edges and an opaque middle (a coin), not see-through itself. Marks
    // must come in rising order (the map keeps the last). Returns whether it marked.
    bool markCover(const Texture& texture, const Affine2& toDevice, Rect local, Color tint,
                   std::uint16_t mark);

    // Pixels touched since the counter was last reset (a cost measure for benchmarks).
    long long pixelsTouched() const { return touched_; }

    // A straight picture's column or row: its coverage and the two texels it reads.
    struct Span {
        float cov = 0;
        int i0 = 0, i1 = 0;
        float t = 0;
        int w = 0; // t in 1/256ths
    };

  private:
    // Local offset along one edge (from the left, or down from the top) to texels.
    struct Axis {
        float base = 0, scale = 0;                        // stretched: base + t * scale
        float corner = 0, size = 0, texels = 0, edge = 0; // sliced: corner of size; edge texels
        float operator()(float t) const {
            if (corner <= 0) return base + t * scale;
            if (t < corner) return t / corner * edge;
            if (t > size - corner) return texels - (size - t) / corner * edge;
            float mid = size - 2 * corner;
            return edge + (mid > 0 ? (t - corner) / mid : 0.5f) * (texels - 2 * edge);
        }
    };
    void draw(const Texture* texture, const Affine2& toDevice, Rect local, Color tint, Rect uv,
              Slice slice = {});
    void drawAxisAligned(const Texture::Level* level, const Affine2& inv, PixelRect box, Rect local, float sx,
                         float sy, Color tint, const Axis& u, const Axis& v);
    void drawAxisPixel(const Texture::Level* level, std::uint8_t* d, const Span& column, const Span& row,
                       float tr, float tg, float tb, float ta, std::uint32_t solid32, const int tintFixed[4]);
    std::vector<Span> cols_, rows_;
    std::vector<std::uint64_t> acrossRow_; // a row's two texel rows blended (drawAxisAligned)
    std::vector<int> acrossEnd_;           // where each run of equal blended texels ends
    // a drawing's runs of laid pixels (from, to) along the current row of cover tiles
    std::vector<std::pair<long long, long long>> coverRuns_;
    Surface& target_;
    std::vector<PixelRect> clips_;
    const Cover* cover_ = nullptr;
    std::uint16_t mark_ = 0;
    long long touched_ = 0;
};

// The transform from design canvas points (y up, height `canvasHeight`) to device
// pixels: scale, then an offset of the canvas' top-left corner in the device.
Affine2 canvasToDevice(float scale, Vec2 offset, float canvasHeight);

} // namespace platform
