#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace platform {

Affine2 canvasToDevice(float scale, Vec2 offset, float canvasHeight) {
    return {scale, 0, 0, -scale, offset.x, offset.y + scale * canvasHeight};
}

Rasterizer::Rasterizer(Surface& target) : target_(target) {
    clips_.push_back(target.bounds());
}

void Rasterizer::pushClip(PixelRect r) {
    clips_.push_back(clips_.back().intersect(r));
}

void Rasterizer::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

void Rasterizer::fillRect(const Affine2& toDevice, Rect local, Color color) {
    draw(nullptr, toDevice, local, color, {0, 0, 1, 1});
}

void Rasterizer::drawTexture(const Texture& texture, const Affine2& toDevice, Rect local, Color tint,
                             Rect uv) {
    if (texture.empty()) return;
    draw(&texture, toDevice, local, tint, uv);
}

void Rasterizer::drawSliced(const Texture& texture, const Affine2& toDevice, Rect local, Color tint,
                            Slice slice) {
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

// The four texels p00..p11 weighted at (wx, wy) (1/256ths across and down), tinted by
// m (256 = 1, the coverage taken in) and laid over `d`: one pixel in fixed point, for
// the edges of turned pictures and the partly covered pixels of straight ones.
inline void layFourTexels(std::uint8_t* d, const std::uint8_t* p00, const std::uint8_t* p10,
                          const std::uint8_t* p01, const std::uint8_t* p11, int wx, int wy, const int m[4]) {
    if ((p00[3] | p10[3] | p01[3] | p11[3]) == 0) return;
    // Fixed point: bilinear weights sum to 65536, the tint and coverage to 256.
    const int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
    int src[4];
    if ((wx | wy) == 0) // on a texel's centre: the sum is that texel
        for (int k = 0; k < 4; ++k)
            src[k] = (p00[k] * m[k] + 128) >> 8;
    else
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
        int v = src[k] + ((d[k] * keep * 257 + 32768) >> 16);
        d[k] = std::uint8_t(v > 255 ? 255 : v);
    }
}

// One pixel of a turned picture: the bilinear texel at (u, v) (texels of the level, v
// from the top, clamped at the edges), tinted and scaled by the coverage, over `d`, in
// the same fixed point as straight pictures.
inline void blendTexel(std::uint8_t* d, const Texture::Level& l, float u, float v, const int tintFixed[4],
                       float cov) {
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
    int m[4];
    for (int k = 0; k < 4; ++k)
        m[k] = cov < 1 ? int(float(tintFixed[k]) * cov + 0.5f) : tintFixed[k];
    layFourTexels(d, p00, p10, p01, p11, wx, wy, m);
}

// A plain colour at full coverage over many pixels: blend() worked out once for each
// of the 256 values a channel can hold, so every pixel is four look-ups with exactly
// blend()'s result.
struct BlendTable {
    std::uint8_t out[4][256];
    BlendTable(float r, float g, float b, float a) {
        std::uint8_t d[4];
        for (int v = 0; v < 256; ++v) {
            d[0] = d[1] = d[2] = d[3] = std::uint8_t(v);
            blend(d, r, g, b, a);
            for (int k = 0; k < 4; ++k)
                out[k][v] = d[k];
        }
    }
    void apply(std::uint8_t* d, int count) const {
        for (int i = 0; i < count; ++i, d += 4)
            d[0] = out[0][d[0]], d[1] = out[1][d[1]], d[2] = out[2][d[2]], d[3] = out[3][d[3]];
    }
};

// A texel with its channels 16 bits apart, ready to be weighted: 0 and 2 in the low
// half, 1 and 3 in the high one (as Texture::Level::spread() keeps them).
inline std::uint64_t spreadTexel(std::uint32_t t) {
    return (t & 0x00FF00FFu) | std::uint64_t(t & 0xFF00FF00u) << 24;
}
inline std::uint32_t packTexel(std::uint64_t x) {
    return std::uint32_t(x & 0x00FF00FFu) | std::uint32_t(x >> 24 & 0xFF00FF00u);
}
inline std::uint64_t spreadAt(const std::uint8_t* p) {
    std::uint32_t t;
    std::memcpy(&t, p, 4);
    return spreadTexel(t);
}

// Two rows of texels blended into one at weight wy (1/256ths towards the second), kept
// unrounded: each channel of texel x is t0 * (256 - wy) + t1 * wy (at most 65280, so
// the channels never run into each other). The step across the row then gives the
// same sum as the four texels weighted at once. runEnd[x] is the last texel of the run
// of equal blended texels x is in: a pixel between two texels of one run is that run's
// texel, whatever its weight across.
inline void markRuns(const std::uint64_t* out, int from, int to, int* runEnd) {
    // The run's end carried in a register, not read back from the one just stored.
    int end = to;
    runEnd[to] = to;
    std::uint64_t next = out[to];
    for (int x = to - 1; x >= from; --x) {
        const std::uint64_t here = out[x];
        end = here == next ? end : x;
        runEnd[x] = end;
        next = here;
    }
}
inline void blendTexelRows(const std::uint8_t* t0, const std::uint8_t* t1, int wy, int from, int to,
                           std::uint64_t* out, int* runEnd /* nullptr: runs not wanted */) {
    const std::uint64_t keep = std::uint64_t(256 - wy), take = std::uint64_t(wy);
    int x = from;
#if defined(__SSE2__)
    // Two texels at a time in 16-bit lanes, then put in the spread order (0, 2, 1, 3).
    const __m128i zero = _mm_setzero_si128(), keepV = _mm_set1_epi16(short(keep)), takeV = _mm_set1_epi16(short(take));
    for (; x + 1 <= to; x += 2) {
        const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t0 + x * 4)), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t1 + x * 4)), zero);
        __m128i v = _mm_add_epi16(_mm_mullo_epi16(a, keepV), _mm_mullo_epi16(b, takeV));
        v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 1, 2, 0)), _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), v);
    }
#endif
    for (; x <= to; ++x)
        out[x] = spreadAt(t0 + x * 4) * keep + spreadAt(t1 + x * 4) * take;
    if (runEnd) markRuns(out, from, to, runEnd);
}

// Channels 0 and 1 ("first") or 2 and 3 ("second") of one pixel, each in a 32-bit half.
constexpr std::uint64_t kLanes = 0x0000FFFF0000FFFFull, kHalf = 0x0000800000008000ull,
                        kBytes = 0x000000FF000000FFull;

// The texel between two blended texels at weight wx, rounded as the four-texel sum is:
// (sum + 32768) >> 16. Two channels share each multiply.
inline void blendAcross(std::uint64_t a, std::uint64_t b, int wx, std::uint64_t& first,
                        std::uint64_t& second) {
    const std::uint64_t keep = std::uint64_t(256 - wx), take = std::uint64_t(wx);
    first = (((a & kLanes) * keep + (b & kLanes) * take + kHalf) >> 16) & kBytes;
    second = ((((a >> 16) & kLanes) * keep + ((b >> 16) & kLanes) * take + kHalf) >> 16) & kBytes;
}

// The texel (channel pairs), tinted, over the pixel: the per-pixel path's sums.
inline void blendSource(std::uint8_t* d, std::uint64_t first, std::uint64_t second, const int m[4],
                        bool plainTint) {
    if (!plainTint) {
        const auto tint = [](std::uint64_t t, int k) { return std::uint64_t((int(t) * k + 128) >> 8); };
        first = tint(first & 0xFF, m[0]) | tint(first >> 32, m[1]) << 32;
        second = tint(second & 0xFF, m[2]) | tint(second >> 32, m[3]) << 32;
    }
    const std::uint64_t alpha = second >> 32;
    std::uint32_t out;
    if (alpha >= 255) {
        out = std::uint32_t(first & 0xFF) | std::uint32_t(first >> 32) << 8 |
              std::uint32_t(second & 0xFF) << 16 | 0xFF000000u;
    } else {
        std::uint32_t px;
        std::memcpy(&px, d, 4);
        const std::uint64_t x = px;
        const std::uint64_t keep = (255 - alpha) * 257;
        std::uint64_t e = first + ((((x & 0xFF) | (x & 0xFF00) << 24) * keep + kHalf) >> 16 & kBytes);
        std::uint64_t o =
            second + (((((x >> 16) & 0xFF) | (x & 0xFF000000) << 8) * keep + kHalf) >> 16 & kBytes);
        // at most 255 + 255: a set ninth bit means the channel is full
        constexpr std::uint64_t kNinth = 0x0000000100000001ull;
        e = (e | ((e >> 8) & kNinth) * 0xFF) & kBytes;
        o = (o | ((o >> 8) & kNinth) * 0xFF) & kBytes;
        out = std::uint32_t(e & 0xFF) | std::uint32_t(e >> 32) << 8 | std::uint32_t(o & 0xFF) << 16 |
              std::uint32_t(o >> 32) << 24;
    }
    std::memcpy(d, &out, 4);
}

// --- Turned pictures, inside their edges ---
constexpr std::uint64_t kByteLanes = 0x00FF00FF00FF00FFull, kRound = 0x0080008000800080ull;
inline std::uint64_t lerpTexels(std::uint64_t a, std::uint64_t b, std::uint64_t w) {
    return ((a * (256 - w) + b * w + kRound) >> 8) & kByteLanes;
}

// The source pixel (spread, premultiplied) tinted and laid over `d`.
inline void laySpread(std::uint8_t* d, std::uint64_t src, const int m[4], bool plainTint) {
    if (!plainTint) {
        const int c0 = int(src & 0xFF), c2 = int(src >> 16 & 0xFF), c1 = int(src >> 32 & 0xFF),
                  c3 = int(src >> 48 & 0xFF);
        src = std::uint64_t((c0 * m[0] + 128) >> 8) | std::uint64_t((c2 * m[2] + 128) >> 8) << 16 |
              std::uint64_t((c1 * m[1] + 128) >> 8) << 32 | std::uint64_t((c3 * m[3] + 128) >> 8) << 48;
    }
    const std::uint64_t alpha = src >> 48;
    if (alpha >= 255) {
        const std::uint32_t out = packTexel(src);
        std::memcpy(d, &out, 4);
        return;
    }
    if (alpha == 0 && src == 0) return;
    std::uint32_t px;
    std::memcpy(&px, d, 4);
    std::uint64_t under = spreadTexel(px) * (255 - alpha) + kRound;
    under = ((under + ((under >> 8) & kByteLanes)) >> 8) & kByteLanes; // divided by 255, rounded
    std::uint64_t sum = src + under;
    sum = (sum | ((sum >> 8) & 0x0001000100010001ull) * 0xFF) & kByteLanes; // a full channel stays full
    const std::uint32_t out = packTexel(sum);
    std::memcpy(d, &out, 4);
}

// std::llround without the library call (a row of a turned picture takes two).
inline long long roundHalfAway(double x) {
    return (long long)(x < 0 ? x - 0.5 : x + 0.5);
}

// floor(n / d) for d != 0 without a 64-bit division: a double estimate from 1 / d,
// put right with integer products (the estimate is off by a step at most).
inline long long floorQuot(long long n, long long d, double invD) {
    long long q = (long long)(double(n) * invD);
    if (d > 0) {
        while (q * d > n) --q;
        while ((q + 1) * d <= n) ++q;
    } else {
        while (q * d < n) --q;
        while ((q + 1) * d >= n) ++q;
    }
    return q;
}

// A row's fixed-point step, with its reciprocal worked out once for the whole drawing.
struct Step {
    long long step = 0;
    double inv = 0;
    explicit Step(long long s) : step(s), inv(s != 0 ? 1.0 / double(s) : 0) {}
};

// The pixels px (within [from, to)) where start + (px - anchor) * step stays in [lo, hi].
[[gnu::always_inline]] inline void keepWithin(long long start, const Step& s, long long anchor, long long lo, long long hi,
                       long long& from, long long& to) {
    const long long step = s.step;
    if (step == 0) {
        if (start < lo || start > hi) to = from;
        return;
    }
    long long a, b; // px - anchor in [a, b]
    if (step > 0)
        a = -floorQuot(start - lo, step, s.inv), b = floorQuot(hi - start, step, s.inv);
    else
        a = -floorQuot(start - hi, step, s.inv), b = floorQuot(lo - start, step, s.inv);
    from = std::max(from, anchor + a), to = std::min(to, anchor + b + 1);
}

// The same, a pixel narrower at each end (from 0 to hi), in floating point.
[[gnu::always_inline]] inline void keepRoughlyWithin(long long start, const Step& s, long long anchor,
                                                     long long hi, long long& from, long long& to) {
    if (s.step == 0) {
        if (start < 0 || start > hi) to = from;
        return;
    }
    double p = -double(start) * s.inv, q = double(hi - start) * s.inv; // px - anchor at 0 and at hi
    if (p > q) std::swap(p, q);
    // ceil(p) + 1 and floor(q) - 1 (a rounding of p or q may take one more pixel off)
    const long long tp = (long long)p, tq = (long long)q;
    const long long first = tp + (double(tp) < p) + 1, last = tq - (double(tq) > q) - 1;
    from = std::max(from, anchor + first), to = std::min(to, anchor + last + 1);
}

// A picture's outline (Texture::Level::hull()) crossed with the rows of one drawing:
// along a row, a pixel's sample point (fu, fv in 1/65536 texels) steps by du, dv, so
// each side of the outline bounds the row's pixels on one side. The steps are the same
// for every row: their reciprocals are worked out once.
class HullWalk {
  public:
    HullWalk(const std::vector<float>& hull, long long du, long long dv) {
        if (hull.empty()) return;
        constexpr double kFixed = 65536;
        shown_ = true;
        for (int k = 0; k < Texture::Level::kHullSides; ++k) {
            const double dx = Texture::Level::hullDirection(k).x, dy = Texture::Level::hullDirection(k).y;
            const double far = (double(hull[size_t(k)]) + Texture::Level::kHullSpare) * kFixed;
            // (p - first) * step <= far - dx * fu - dy * fv
            const double step = dx * double(du) + dy * double(dv);
            if (step == 0) {
                level_[nLevel_++] = {far, dx, dy};
                continue;
            }
            // p - first against q = (far - dx * fu - dy * fv) / step
            (step > 0 ? upper_ : lower_).add(far / step, dx / step, dy / step); // p - first <= q, or >= q
        }
        // Padded to whole pairs with sides that bound nothing.
        constexpr double kFar = std::numeric_limits<double>::max();
        if (upper_.n % 2) upper_.add(kFar, 0, 0);
        if (lower_.n % 2) lower_.add(-kFar, 0, 0);
    }
    // Narrows [from, to) (pixels from `first`, whose sample point is fu, fv) to those
    // inside the outline.
    void narrow(long long fu, long long fv, long long first, long long& from, long long& to) const {
        const double u = double(fu), v = double(fv), span = double(to - first);
        for (int k = 0; k < nLevel_; ++k)
            if (level_[k].c - level_[k].du * u - level_[k].dv * v < 0) to = from;
        double most = span, least = 0;
#if defined(__SSE2__)
        // Two sides at a time, with the same products and differences as one at a time.
        const __m128d U = _mm_set1_pd(u), V = _mm_set1_pd(v);
        __m128d lowest = _mm_set1_pd(span), highest = _mm_setzero_pd();
        for (int k = 0; k < upper_.n; k += 2)
            lowest = _mm_min_pd(lowest, upper_.at(k, U, V));
        for (int k = 0; k < lower_.n; k += 2)
            highest = _mm_max_pd(highest, lower_.at(k, U, V));
        most = std::min(_mm_cvtsd_f64(lowest), _mm_cvtsd_f64(_mm_unpackhi_pd(lowest, lowest)));
        least = std::max(_mm_cvtsd_f64(highest), _mm_cvtsd_f64(_mm_unpackhi_pd(highest, highest)));
#else
        for (int k = 0; k < upper_.n; ++k)
            most = std::min(most, upper_.c[k] - upper_.du[k] * u - upper_.dv[k] * v);
        for (int k = 0; k < lower_.n; ++k)
            least = std::max(least, lower_.c[k] - lower_.du[k] * u - lower_.dv[k] * v);
#endif
        // Cut towards zero rather than rounded down or up: at most a pixel more is
        // walked, never one less.
        to = std::min(to, first + (long long)std::max(-1.0, most) + 1);
        from = std::max(from, first + (long long)std::min(span, least));
    }
    bool empty() const { return !shown_; }

  private:
    struct Side {
        double c = 0, du = 0, dv = 0; // c - du * fu - dv * fv
    };
    // Sides bounding the row on one side: c - du * fu - dv * fv each, kept side by side.
    struct Sides {
        static constexpr int kMost = Texture::Level::kHullSides + 1; // with one to pad a pair
        alignas(16) double c[kMost] = {}, du[kMost] = {}, dv[kMost] = {};
        int n = 0;
        void add(double c0, double du0, double dv0) { c[n] = c0, du[n] = du0, dv[n] = dv0, ++n; }
#if defined(__SSE2__)
        __m128d at(int k, __m128d u, __m128d v) const {
            return _mm_sub_pd(_mm_sub_pd(_mm_load_pd(c + k), _mm_mul_pd(_mm_load_pd(du + k), u)),
                              _mm_mul_pd(_mm_load_pd(dv + k), v));
        }
#endif
    };
    Sides upper_, lower_;
    std::array<Side, Texture::Level::kHullSides> level_{};
    int nLevel_ = 0;
    bool shown_ = false;
};

// The bounding box of a rectangle's four corners through `m`, a pixel wider each way
// for the soft edge.
PixelRect cornersBox(const Affine2& m, Rect local) {
    Vec2 c[4] = {m.apply(local.min()), m.apply({local.x + local.width, local.y}), m.apply(local.max()),
                 m.apply({local.x, local.y + local.height})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& p : c)
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y),
        maxY = std::max(maxY, p.y);
    return {int(std::floor(minX)) - 1, int(std::floor(minY)) - 1, int(std::ceil(maxX)) + 1, int(std::ceil(maxY)) + 1};
}

// The device rows whose pixel centres can reach a picture's outline (the corners of
// Texture::Level::hull(), sample points in texels); `yAt` takes a sample point to its
// device y. Narrows [y0, y1) to them, with a row to spare either side.
template <class YAt>
void outlineRows(const std::vector<Texture::Level::Corner>& corners, YAt yAt, int& y0, int& y1) {
    double lo = 1e300, hi = -1e300;
    for (const Texture::Level::Corner& c : corners) {
        const double y = yAt(c.u, c.v);
        lo = std::min(lo, y), hi = std::max(hi, y);
    }
    if (lo > hi) { // no corner: nothing drawn
        y1 = y0;
        return;
    }
    // Row py's centre is py + 0.5.
    y0 = std::max(y0, int(std::floor(lo - 0.5)) - 1);
    y1 = std::min(y1, int(std::ceil(hi - 0.5)) + 2);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define TAVORO_AVX2_ROWS 1
// What the four-at-a-time walk needs of one drawing, in its 16-bit lanes (made once
// for the drawing, not for each run of each row): the tint four times, the steps of
// four pixels, and where each lane's sample point lies from the first pixel's (the
// weights' bits wrap alike, so lane sums of 16-bit parts are the parts of the sums).
struct FourLanes {
    alignas(32) std::int16_t tint[16] = {};
    alignas(32) std::int16_t uEven[16] = {}, uOdd[16] = {}, vDown[16] = {};
    alignas(32) std::int16_t uStep[16] = {}, vStep[16] = {};
    FourLanes(const int* t, long long du, long long dv) {
        for (int k = 0; k < 16; ++k) {
            tint[k] = std::int16_t(t[k % 4]);
            // pixels 0 and 2 share a register, and 1 and 3; down, pixels 0 to 3 in turn
            uEven[k] = std::int16_t((k < 8 ? 0 : 2) * du), uOdd[k] = std::int16_t((k < 8 ? 1 : 3) * du);
            vDown[k] = std::int16_t((k / 4) * dv);
            uStep[k] = std::int16_t(4 * du), vStep[k] = std::int16_t(4 * dv);
        }
    }
};

#define TAVORO_LANES(p) _mm256_load_si256(reinterpret_cast<const __m256i*>(p))
// Four pixels at a time where the processor has 256-bit lanes (asked once): the
// same lane sums as two at a time, so a pixel is the same whichever path drew it.
// Returns the first pixel it left, with fu and fv stepped to it.
__attribute__((target("avx2"))) long long layFourAtATime(std::uint8_t* row, const std::uint8_t* texels, int w,
                                                         const FourLanes& lanes, bool plainTint, long long px,
                                                         long long to, long long& fuOut, long long& fvOut,
                                                         long long du, long long dv) {
    // (locals: a store through the row could change what a reference points at)
    long long fu = fuOut, fv = fvOut;
    const __m256i zero = _mm256_setzero_si256(), k255 = _mm256_set1_epi16(255),
                  kHalf = _mm256_set1_epi16(128);
    const __m256i m = TAVORO_LANES(lanes.tint);
// (a * (256 - wt) + b * wt + 128) >> 8 in each 16-bit lane, as a * 256 + (b - a) * wt
// + 128: the sum lies in 0..65408, so it comes out the same though the product wraps.
#define TAVORO_LERP256(a, b, wt)                                                                                  \
    _mm256_srli_epi16(                                                                                            \
        _mm256_add_epi16(_mm256_add_epi16(_mm256_slli_epi16((a), 8), _mm256_mullo_epi16(_mm256_sub_epi16((b), (a)), (wt))), \
                         kHalf),                                                                                  \
        8)
    const size_t pitch = size_t(w) * 4;
    // A pixel's 2 x 2 texels as (top left, bottom left, top right, bottom right).
#define TAVORO_BLOCK(u, v)                                                                                        \
    _mm_unpacklo_epi32(                                                                                           \
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + (size_t((v) >> 16) * w + size_t((u) >> 16)) * 4)), \
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + (size_t((v) >> 16) * w + size_t((u) >> 16)) * 4 + pitch)))
    // Pixels 0 and 2 share a register, and 1 and 3: the rows down then come out in order.
    // A weight is bits 8 to 15 of its sample point, so each is stepped in its own 16-bit
    // lanes (the low bits wrap alike), already spread where the sums need it.
    const __m256i fu16 = _mm256_set1_epi16(short(fu)), fv16 = _mm256_set1_epi16(short(fv));
    __m256i uEven = _mm256_add_epi16(fu16, TAVORO_LANES(lanes.uEven));
    __m256i uOdd = _mm256_add_epi16(fu16, TAVORO_LANES(lanes.uOdd));
    __m256i vDown = _mm256_add_epi16(fv16, TAVORO_LANES(lanes.vDown));
    const __m256i uStep = TAVORO_LANES(lanes.uStep), vStep = TAVORO_LANES(lanes.vStep);
    // each pixel's alpha into its four lanes
    const __m256i kAlpha = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6,
                                            7, 14, 15, 14, 15, 14, 15, 14, 15);
    for (; px + 3 < to; px += 4, fu += 4 * du, fv += 4 * dv) {
        const __m256i wxEven = _mm256_srli_epi16(uEven, 8); // pixels 0, 2
        const __m256i wxOdd = _mm256_srli_epi16(uOdd, 8);   // pixels 1, 3
        const __m256i wy = _mm256_srli_epi16(vDown, 8);     // 0, 1 | 2, 3
        uEven = _mm256_add_epi16(uEven, uStep), uOdd = _mm256_add_epi16(uOdd, uStep);
        vDown = _mm256_add_epi16(vDown, vStep);
        const __m256i even = _mm256_inserti128_si256(_mm256_castsi128_si256(TAVORO_BLOCK(fu, fv)),
                                                     TAVORO_BLOCK(fu + 2 * du, fv + 2 * dv), 1);
        const __m256i odd = _mm256_inserti128_si256(_mm256_castsi128_si256(TAVORO_BLOCK(fu + du, fv + dv)),
                                                    TAVORO_BLOCK(fu + 3 * du, fv + 3 * dv), 1);
        const __m256i a = TAVORO_LERP256(_mm256_unpacklo_epi8(even, zero), _mm256_unpackhi_epi8(even, zero), wxEven);
        const __m256i b = TAVORO_LERP256(_mm256_unpacklo_epi8(odd, zero), _mm256_unpackhi_epi8(odd, zero), wxOdd);
        const __m256i top = _mm256_unpacklo_epi64(a, b), bottom = _mm256_unpackhi_epi64(a, b);
        __m256i src = TAVORO_LERP256(top, bottom, wy);
        if (!plainTint) src = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(src, m), kHalf), 8);
        const __m256i alpha = _mm256_shuffle_epi8(src, kAlpha);
        std::uint8_t* d = row + px * 4;
        const __m256i under16 = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d)));
        __m256i under = _mm256_add_epi16(_mm256_mullo_epi16(under16, _mm256_sub_epi16(k255, alpha)), kHalf);
        under = _mm256_srli_epi16(_mm256_add_epi16(under, _mm256_srli_epi16(under, 8)), 8);
        const __m256i out = _mm256_permute4x64_epi64(_mm256_packus_epi16(_mm256_add_epi16(src, under), zero), 0xD8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm256_castsi256_si128(out));
    }
    fuOut = fu, fvOut = fv;
    return px;
}
#undef TAVORO_LERP256
#undef TAVORO_BLOCK
#undef TAVORO_LANES
const bool kHasAvx2 = __builtin_cpu_supports("avx2");

// A row of a shrunk straight picture, two pixels at a time in 256-bit lanes: each
// pixel's two texels across (blended down already: 16-bit sums in the spread order 0,
// 2, 1, 3) weighted, tinted and laid over what is there with blendAcross()'s and
// blendSource()'s sums, lane by lane. Returns the first pixel it left.
__attribute__((target("avx2"))) int layShrunkPairs(std::uint8_t* row, const Rasterizer::Span* cols,
                                                   const std::uint64_t* across, int i, int to, const int* tint,
                                                   bool plainTint) {
    const __m256i k255 = _mm256_set1_epi32(255), k256 = _mm256_set1_epi32(256), k257 = _mm256_set1_epi32(257),
                  kHalf = _mm256_set1_epi32(32768), kRound = _mm256_set1_epi32(128);
    const __m256i m = _mm256_setr_epi32(tint[0], tint[2], tint[1], tint[3], tint[0], tint[2], tint[1], tint[3]);
    for (; i + 1 < to; i += 2) {
        const Rasterizer::Span& c0 = cols[i];
        const Rasterizer::Span& c1 = cols[i + 1];
        const __m256i a = _mm256_cvtepu16_epi32(_mm_set_epi64x((long long)across[c1.i0], (long long)across[c0.i0]));
        const __m256i b = _mm256_cvtepu16_epi32(_mm_set_epi64x((long long)across[c1.i1], (long long)across[c0.i1]));
        const __m256i wx = _mm256_setr_epi32(c0.w, c0.w, c0.w, c0.w, c1.w, c1.w, c1.w, c1.w);
        // (a * (256 - wx) + b * wx + 32768) >> 16
        __m256i src = _mm256_add_epi32(_mm256_mullo_epi32(a, _mm256_sub_epi32(k256, wx)), _mm256_mullo_epi32(b, wx));
        src = _mm256_srli_epi32(_mm256_add_epi32(src, kHalf), 16);
        if (!plainTint) src = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(src, m), kRound), 8);
        const __m256i keep = _mm256_mullo_epi32(_mm256_sub_epi32(k255, _mm256_shuffle_epi32(src, 0xFF)), k257);
        std::uint8_t* d = row + i * 4;
        // what is there, in the same order
        __m256i under = _mm256_shuffle_epi32(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d))),
                                             _MM_SHUFFLE(3, 1, 2, 0));
        under = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(under, keep), kHalf), 16);
        // at most 255 + 255: a full channel stays full; then back to 0, 1, 2, 3
        const __m256i out = _mm256_shuffle_epi32(_mm256_min_epi32(_mm256_add_epi32(src, under), k255),
                                                 _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i px16 = _mm_packus_epi32(_mm256_castsi256_si128(out), _mm256_extracti128_si256(out, 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(px16, px16));
    }
    return i;
}
#endif

// A row of a turned picture inside its edges: texels stepped in 1/65536ths, sampled
// two by two (bilinear), tinted and laid over the row.
struct InsideRow {
    const std::uint8_t* texels;
    int w;
    const std::uint8_t* blocks;
    const std::uint64_t* spread;
    const int* tint;
    bool plainTint;
#if defined(TAVORO_AVX2_ROWS)
    const FourLanes* four; // for the wide lanes, or null
#endif

    void lay(std::uint8_t* const row, long long from, long long to, long long fu, long long fv, long long du,
             long long dv) const {
        // Locals, not members: a store through a byte pointer could change a member,
        // so members would be read again for every pixel.
        const std::uint8_t* const texels = this->texels;
        const int w = this->w;
        const std::uint8_t* const blocks = this->blocks;
        const std::uint64_t* const spread = this->spread;
        const int* const tint = this->tint;
        const bool plainTint = this->plainTint;
#if defined(TAVORO_AVX2_ROWS)
        const FourLanes* const four = this->four;
#endif
        long long px = from;
#if defined(TAVORO_AVX2_ROWS)
        if (four && to - px >= 4) px = layFourAtATime(row, texels, w, *four, plainTint, px, to, fu, fv, du, dv);
#endif
        if (px >= to) return; // (a row is mostly laid in whole groups)
#if defined(__SSE2__)
        // Two pixels at a time, each channel in 16 bits: every pixel takes the full
        // four-texel sum and the blend over what is there, with no branch on what the
        // texels hold. The sums and roundings are the ones below, lane by lane (a see-
        // through source leaves the pixel as it was, an opaque one replaces it), so a
        // pixel is the same whichever way it is drawn.
        const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), k256 = _mm_set1_epi16(256),
                      kHalf = _mm_set1_epi16(128);
        const __m128i m = _mm_setr_epi16(short(tint[0]), short(tint[1]), short(tint[2]), short(tint[3]),
                                         short(tint[0]), short(tint[1]), short(tint[2]), short(tint[3]));
        // (a * (256 - wt) + b * wt + 128) >> 8 in each lane: at most 65408, so unsigned 16 bits hold it.
        const auto lerp = [&](__m128i a, __m128i b, __m128i wt) {
            const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(k256, wt)), _mm_mullo_epi16(b, wt));
            return _mm_srli_epi16(_mm_add_epi16(sum, kHalf), 8);
        };
        const size_t pitch = size_t(w) * 4;
        // The 2 x 2 texels from the sample point's block, left pair and right pair in
        // 16-bit lanes: (top left, bottom left) and (top right, bottom right).
        const auto across = [&](long long u, long long v) {
            const std::uint8_t* p = texels + (size_t(v >> 16) * w + size_t(u >> 16)) * 4;
            const __m128i pairs = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                                     _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + pitch)));
            return std::pair(_mm_unpacklo_epi8(pairs, zero), _mm_unpackhi_epi8(pairs, zero));
        };
        // The two pixels' sample points in 32-bit lanes (u, v, u, v): only the bits
        // that make the weights are read from them, and those wrap alike.
        __m128i uv = _mm_setr_epi32(int(fu), int(fv), int(fu + du), int(fv + dv));
        const __m128i uvStep = _mm_setr_epi32(int(2 * du), int(2 * dv), int(2 * du), int(2 * dv));
        const __m128i kByte = _mm_set1_epi32(0xFF);
        for (; px + 1 < to; px += 2, fu += 2 * du, fv += 2 * dv) {
            // the weights, 1/256ths: wx and wy of the first pixel, then of the second
            const __m128i wts = _mm_and_si128(_mm_srli_epi32(uv, 8), kByte);
            uv = _mm_add_epi32(uv, uvStep);
            const __m128i wxFirst = _mm_shuffle_epi32(_mm_shufflelo_epi16(wts, 0x00), 0x00);
            const __m128i wxSecond = _mm_shuffle_epi32(_mm_shufflehi_epi16(wts, 0x00), 0xAA);
            const __m128i wy = _mm_shufflehi_epi16(_mm_shufflelo_epi16(wts, 0xAA), 0xAA);
            const auto [a0, a1] = across(fu, fv);
            const auto [b0, b1] = across(fu + du, fv + dv);
            const __m128i a = lerp(a0, a1, wxFirst), b = lerp(b0, b1, wxSecond); // top, bottom
            __m128i src = lerp(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b), wy);
            if (!plainTint) src = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(src, m), kHalf), 8);
            const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
            std::uint8_t* d = row + px * 4;
            const __m128i under16 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)), zero);
            // under * (255 - alpha) / 255, rounded
            __m128i under = _mm_add_epi16(_mm_mullo_epi16(under16, _mm_sub_epi16(k255, alpha)), kHalf);
            under = _mm_srli_epi16(_mm_add_epi16(under, _mm_srli_epi16(under, 8)), 8);
            // at most 255 + 255: a full channel stays full
            _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(_mm_add_epi16(src, under), zero));
        }
#endif
        for (; px < to; ++px, fu += du, fv += dv) {
            const int tx = int(fu >> 16), ty = int(fv >> 16);
            const size_t at = size_t(ty) * w + tx;
            const std::uint8_t kind = blocks[at];
            if (kind == Texture::kClearBlock) continue;
            const std::uint8_t* p = texels + at * 4;
            std::uint32_t t00;
            std::memcpy(&t00, p, 4);
            if (kind == Texture::kPlainBlock && plainTint && (t00 >> 24) == 255) {
                std::memcpy(row + px * 4, &t00, 4); // four equal opaque texels
                continue;
            }
            std::uint64_t src;
            const std::uint64_t* q = spread + at;
            const std::uint64_t wx = std::uint64_t(fu >> 8 & 0xFF), wy = std::uint64_t(fv >> 8 & 0xFF);
            switch (kind) {
            case Texture::kPlainBlock:
                src = q[0];
                break;
            case Texture::kRowsBlock: // one weighting down is the four texels' sum
                src = lerpTexels(q[0], q[w], wy);
                break;
            case Texture::kColumnsBlock:
                src = lerpTexels(q[0], q[1], wx);
                break;
            default:
                src = lerpTexels(lerpTexels(q[0], q[1], wx), lerpTexels(q[w], q[w + 1], wx), wy);
            }
            laySpread(row + px * 4, src, tint, plainTint);
        }
    }
};

// A row of a cover map's tiles, read in pixels: the first pixel from `px` (before
// `to`) that a drawing with `mark` still lays (its tile's entry is at most the mark),
// or the first it leaves alone.
struct CoverRow {
    const std::uint16_t* tiles = nullptr;
    long long x0 = 0; // the left edge of the map's area
    static constexpr int kTile = Rasterizer::kCoverTile;

    // Row y of a cover; none (tiles null) without one or outside its area.
    static CoverRow of(const Rasterizer::Cover* cover, int y) {
        if (!cover || y < cover->area.y0 || y >= cover->area.y1) return {};
        return {cover->map + size_t((y - cover->area.y0) / kTile) * size_t(cover->stride), cover->area.x0};
    }

    // The first tile in [t, end) that is hidden (or shown, when `hidden` is false).
    long long scan(long long t, long long end, std::uint16_t mark, bool hidden) const {
#if defined(__SSE2__)
        const __m128i m = _mm_set1_epi16(short(mark));
        for (; t + 8 <= end; t += 8) {
            int h = _mm_movemask_epi8(
                _mm_cmpgt_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tiles + t)), m));
            if (!hidden) h = ~h & 0xFFFF;
            if (h != 0) return t + (__builtin_ctz(unsigned(h)) >> 1);
        }
#endif
        while (t < end && (tiles[t] > mark) != hidden)
            ++t;
        return t;
    }
    long long find(long long px, long long to, std::uint16_t mark, bool hidden) const {
        if (px >= to) return to;
        // (px and to lie within the map's area: the divisions are of positive numbers)
        const long long t = (long long)((unsigned long long)(px - x0) / kTile);
        if ((tiles[t] > mark) == hidden) return px;
        const long long end = (long long)((unsigned long long)(to - 1 - x0) / kTile) + 1;
        return std::min(to, x0 + kTile * scan(t + 1, end, mark, hidden));
    }
    long long shownFrom(long long px, long long to, std::uint16_t mark) const {
        return find(px, to, mark, false);
    }
    long long hiddenFrom(long long px, long long to, std::uint16_t mark) const {
        return find(px, to, mark, true);
    }
    // Where the run of laid pixels from `px` ends, passing over hidden stretches
    // shorter than `gap` (laying a few pixels that are painted over later costs less
    // than a new run).
    long long runEnd(long long px, long long to, std::uint16_t mark, long long gap) const {
        for (;;) {
            const long long h = hiddenFrom(px, to, mark);
            if (h >= to) return to;
            const long long next = shownFrom(h, std::min(to, h + gap), mark);
            if (next >= std::min(to, h + gap)) return h;
            px = next;
        }
    }
};

// A drawing's runs of laid pixels along the rows of a cover (CoverRow::runEnd()'s
// runs, short hidden stretches laid too) over its columns [x0, x1), worked out once
// for the four pixel rows of each row of tiles. Without a cover (or outside its area)
// a row is one run.
class CoverRuns {
  public:
    using Run = std::pair<long long, long long>; // from, to
    CoverRuns(std::vector<Run>& runs, const Rasterizer::Cover* cover, std::uint16_t mark, long long x0, long long x1)
        : runs_(runs), cover_(cover), mark_(mark), x0_(x0), x1_(x1) {}
    // The runs of pixel row y, left to right.
    std::pair<const Run*, const Run*> of(int y) {
        const CoverRow row = CoverRow::of(cover_, y);
        if (!made_ || row.tiles != tiles_) {
            made_ = true, tiles_ = row.tiles;
            runs_.clear();
            if (!row.tiles) {
                runs_.push_back({x0_, x1_});
            } else {
                for (long long a = row.shownFrom(x0_, x1_, mark_); a < x1_; a = row.shownFrom(a, x1_, mark_)) {
                    const long long b = row.runEnd(a, x1_, mark_, 2 * CoverRow::kTile);
                    runs_.push_back({a, b});
                    a = b;
                }
            }
        }
        return {runs_.data(), runs_.data() + runs_.size()};
    }

  private:
    std::vector<Run>& runs_;
    const Rasterizer::Cover* cover_;
    std::uint16_t mark_;
    long long x0_, x1_;
    bool made_ = false;
    const std::uint16_t* tiles_ = nullptr;
};

// Whether later opaque pictures paint a row of a drawing's box over all along its
// columns [x0, x1): four rows share a row of the cover's tiles, which is looked at once.
class HiddenRows {
  public:
    HiddenRows(const Rasterizer::Cover* cover, std::uint16_t mark, long long x0, long long x1)
        : cover_(cover), mark_(mark), x0_(x0), x1_(x1) {}
    bool operator()(int y) {
        if (!cover_) return false;
        const CoverRow row = CoverRow::of(cover_, y);
        if (row.tiles != tiles_) tiles_ = row.tiles, hidden_ = row.tiles && row.shownFrom(x0_, x1_, mark_) >= x1_;
        return hidden_;
    }

  private:
    const Rasterizer::Cover* cover_;
    std::uint16_t mark_;
    long long x0_, x1_;
    const std::uint16_t* tiles_ = nullptr;
    bool hidden_ = false;
};

} // namespace

// The common case, a rectangle at right angles to the pixel grid: coverage and
// texture coordinates are worked out once per column and once per row.
void Rasterizer::drawAxisAligned(const Texture::Level* level, const Affine2& inv, PixelRect box, Rect local,
                                 float sx, float sy, Color tint, const Axis& u, const Axis& v) {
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
    const int tintFixed[4] = {int(tr * 256 + 0.5f), int(tg * 256 + 0.5f), int(tb * 256 + 0.5f),
                              int(ta * 256 + 0.5f)};
    // The columns the rectangle covers whole (one run: it is at right angles to the
    // grid). On a wholly covered row they need no coverage: a plain opaque colour is
    // one run of stores, a see-through one a table look-up, and a picture is sampled
    // from its two texel rows blended once for the whole row.
    int fullFrom = w, fullTo = w;
    {
        int i = 0;
        while (i < w && !(cols_[size_t(i)].cov >= 1))
            ++i;
        fullFrom = i;
        while (i < w && cols_[size_t(i)].cov >= 1)
            ++i;
        fullTo = i;
    }
    const bool opaqueFill = !level && ta >= 1;
    const bool plainTint =
        tintFixed[0] == 256 && tintFixed[1] == 256 && tintFixed[2] == 256 && tintFixed[3] == 256;
    int texelFrom = 0, texelTo = -1; // the texel columns the whole columns read
    if (level && fullFrom < fullTo) {
        for (int i = fullFrom; i < fullTo; ++i) {
            const auto& c = cols_[size_t(i)];
            texelFrom = i == fullFrom ? std::min(c.i0, c.i1) : std::min({texelFrom, c.i0, c.i1});
            texelTo = std::max({texelTo, c.i0, c.i1});
        }
        acrossRow_.resize(size_t(level->width));
        acrossEnd_.resize(size_t(level->width));
    }
    // More texels than pixels across: runs of equal texels seldom span two pixels.
    const bool shrunk = texelTo - texelFrom + 1 > fullTo - fullFrom;
    int blendedI0 = -1, blendedI1 = -1, blendedW = -1; // the texel rows acrossRow_ holds
    int blendedFrom = 0, blendedTo = -1;               // and its texel columns
    CoverRuns laidRuns(coverRuns_, cover_, mark_, box.x0 + fullFrom, box.x0 + fullTo);
    // Whether the columns read the texels left to right (a picture flipped reads them
    // right to left): the texels they read rise, or fall, along the row.
    const bool rising = fullFrom < fullTo && cols_[size_t(fullTo - 1)].i0 >= cols_[size_t(fullFrom)].i0;
    constexpr long long kWorthATable = 4096;           // pixels: below it blend() each is cheaper
    std::optional<BlendTable> table;
    if (!level && !opaqueFill && (long long)(fullTo - fullFrom) * h >= kWorthATable)
        table.emplace(tr, tg, tb, ta);
    // A row that later opaque pictures paint over all along the box is passed over.
    HiddenRows hidden(cover_, mark_, box.x0, box.x1);
    const std::vector<Texture::Level::Shown>* shownInRows = level ? &level->shownInRows() : nullptr;
    for (int j = 0; j < h; ++j) {
        const auto& r = rows_[size_t(j)];
        if (r.cov <= 0 || hidden(box.y0 + j)) continue;
        std::uint8_t* row = target_.row(box.y0 + j) + box.x0 * 4;
        if (fullFrom < fullTo && r.cov >= 1 && !opaqueFill && (level || table)) {
            // the texel columns of the row's texel rows that are not see-through
            int rowShownFrom = 0, rowShownTo = std::numeric_limits<int>::max();
            if (level) {
                std::uint64_t* across = acrossRow_.data();
                int* runEnd = acrossEnd_.data();
                // Two equal texel rows blend into themselves at any weight; rows that
                // read the same texel rows (or equal ones) blend them once.
                const int row0 = level->sameAs[size_t(r.i0)], row1 = level->sameAs[size_t(r.i1)];
                const int weight = row0 == row1 ? 0 : r.w;
                // Only the pixels that read a texel that is not see-through are laid:
                // the others would leave the row as it is.
                const Texture::Level::Shown s0 = (*shownInRows)[size_t(r.i0)], s1 = (*shownInRows)[size_t(r.i1)];
                const int shownFrom = std::min(s0.from, s1.from), shownTo = std::max(s0.to, s1.to);
                rowShownFrom = shownFrom, rowShownTo = shownTo;
                const auto firstCol = [&](auto before) {
                    return int(std::partition_point(cols_.begin() + fullFrom, cols_.begin() + fullTo, before) -
                               cols_.begin());
                };
                const int pxFrom = rising ? firstCol([&](const Span& c) { return c.i1 < shownFrom; })
                                          : firstCol([&](const Span& c) { return c.i0 >= shownTo; });
                // (a wholly see-through row, from = width and to = 0, has none)
                const int pxTo = rising ? firstCol([&](const Span& c) { return c.i0 < shownTo; })
                                        : firstCol([&](const Span& c) { return c.i1 >= shownFrom; });
                // Rows that read the same texel rows (or equal ones) read the same texel
                // columns too: their shown texels are the same.
                // The row in runs: the pixels a later opaque picture paints over are
                // left out.
                auto [firstRun, runsEnd] = laidRuns.of(box.y0 + j);
                while (firstRun != runsEnd && firstRun->second <= box.x0 + pxFrom)
                    ++firstRun;
                const CoverRuns::Run* lastRun = firstRun;
                while (lastRun != runsEnd && lastRun->first < box.x0 + pxTo)
                    ++lastRun;
                // the pixels laid, first to last, and the texel columns they read
                const int layFrom = firstRun == lastRun ? pxTo : std::max(int(firstRun->first - box.x0), pxFrom);
                const int layTo = firstRun == lastRun ? pxTo : std::min(int(lastRun[-1].second - box.x0), pxTo);
                if (layFrom < layTo) {
                    const int needFrom = rising ? cols_[size_t(layFrom)].i0 : cols_[size_t(layTo - 1)].i0;
                    const int needTo = rising ? cols_[size_t(layTo - 1)].i1 : cols_[size_t(layFrom)].i1;
                    if (row0 != blendedI0 || row1 != blendedI1 || weight != blendedW || needFrom < blendedFrom ||
                        needTo > blendedTo) {
                        const std::uint8_t* t0 = &level->px[size_t(row0) * level->width * 4];
                        const std::uint8_t* t1 = &level->px[size_t(row1) * level->width * 4];
                        blendTexelRows(t0, t1, weight, needFrom, needTo, across, shrunk ? nullptr : runEnd);
                        blendedI0 = row0, blendedI1 = row1, blendedW = weight;
                        blendedFrom = needFrom, blendedTo = needTo;
                    }
                }
                constexpr std::uint64_t kAlpha = 0xFFFFull << 48;
                for (const CoverRuns::Run* run = firstRun; layFrom < layTo && run != lastRun; ++run) {
                    const int runFrom = std::max(int(run->first - box.x0), pxFrom),
                              runTo = std::min(int(run->second - box.x0), pxTo);
                    touched_ += runTo - runFrom;
                    int i = runFrom;
#if defined(TAVORO_AVX2_ROWS)
                    if (shrunk && kHasAvx2) i = layShrunkPairs(row, cols_.data(), across, i, runTo, tintFixed, plainTint);
#endif
                    while (i < runTo) {
                        const auto& c = cols_[size_t(i)];
                        const std::uint64_t a = across[c.i0], b = across[c.i1];
                        std::uint64_t first, second;
                        const int lo = c.i0, hi = c.i1; // i0 <= i1: both are clamped alike
                        // Shrunk, a pixel's texels are seldom another's: each pixel is
                        // worked out on its own (two equal texels blend into themselves).
                        if (shrunk || hi > runEnd[lo]) { // between two different texels
                            if ((a | b) & kAlpha) {
                                blendAcross(a, b, c.w, first, second);
                                blendSource(row + i * 4, first, second, tintFixed, plainTint);
                            }
                            ++i;
                            continue;
                        }
                        // A stretch of pixels inside one run of equal texels: one colour.
                        const int last = runEnd[lo];
                        int j = i + 1;
                        while (j < runTo && cols_[size_t(j)].i0 >= lo && cols_[size_t(j)].i1 <= last)
                            ++j;
                        if (a & kAlpha) {
                            blendAcross(a, a, 0, first, second);
                            if (plainTint && (second >> 32) >= 255) {
                                const std::uint32_t px = std::uint32_t(first & 0xFF) |
                                                         std::uint32_t(first >> 32) << 8 |
                                                         std::uint32_t(second & 0xFF) << 16 | 0xFF000000u;
                                for (int q = i; q < j; ++q)
                                    std::memcpy(row + q * 4, &px, 4);
                            } else {
                                for (int q = i; q < j; ++q)
                                    blendSource(row + q * 4, first, second, tintFixed, plainTint);
                            }
                        }
                        i = j;
                    }
                }
            } else {
                table->apply(row + fullFrom * 4, fullTo - fullFrom);
                touched_ += fullTo - fullFrom;
            }
            // the partly covered columns either side, as below (those that read only
            // see-through texels leave the row as it is)
            for (int i = 0; i < w; ++i) {
                if (i == fullFrom) i = fullTo;
                if (i >= w) break;
                const Span& c = cols_[size_t(i)];
                if (c.i1 < rowShownFrom || c.i0 >= rowShownTo) continue;
                drawAxisPixel(level, row + i * 4, c, r, tr, tg, tb, ta, solid32, tintFixed);
            }
            continue;
        }
        if (fullFrom < fullTo && r.cov >= 1 && opaqueFill) {
            for (int i = fullFrom; i < fullTo; ++i)
                std::memcpy(row + i * 4, &solid32, 4);
            touched_ += fullTo - fullFrom;
            // the partly covered columns either side, as below
            for (int i = 0; i < w; ++i) {
                if (i == fullFrom) i = fullTo;
                if (i >= w) break;
                float cov = cols_[size_t(i)].cov;
                if (cov <= 0) continue;
                ++touched_;
                if (cov >= 1)
                    std::memcpy(row + i * 4, &solid32, 4);
                else
                    blend(row + i * 4, tr * cov, tg * cov, tb * cov, ta * cov);
            }
            continue;
        }
        for (int i = 0; i < w; ++i)
            drawAxisPixel(level, row + i * 4, cols_[size_t(i)], r, tr, tg, tb, ta, solid32, tintFixed);
    }
}

// One pixel of a straight rectangle at the coverage of its column and row.
void Rasterizer::drawAxisPixel(const Texture::Level* level, std::uint8_t* d, const Span& c, const Span& r,
                               float tr, float tg, float tb, float ta, std::uint32_t solid32,
                               const int tintFixed[4]) {
    float cov = c.cov * r.cov;
    if (cov <= 0) return;
    ++touched_;
    if (!level) {
        if (cov >= 1 && ta >= 1)
            std::memcpy(d, &solid32, 4);
        else
            blend(d, tr * cov, tg * cov, tb * cov, ta * cov);
        return;
    }
    const std::uint8_t* t0 = &level->px[size_t(r.i0) * level->width * 4];
    const std::uint8_t* t1 = &level->px[size_t(r.i1) * level->width * 4];
    const std::uint8_t *p00 = t0 + c.i0 * 4, *p10 = t0 + c.i1 * 4, *p01 = t1 + c.i0 * 4, *p11 = t1 + c.i1 * 4;
    const int* m = tintFixed;
    int local[4];
    if (cov < 1) {
        for (int k = 0; k < 4; ++k)
            local[k] = int(float(tintFixed[k]) * cov + 0.5f);
        m = local;
    }
    layFourTexels(d, p00, p10, p01, p11, c.w, r.w, m);
}

int Rasterizer::levelFor(int w, int h, const Affine2& m, Rect local, Rect uv, Slice slice) {
    if (local.width <= 0 || local.height <= 0 || m.a * m.d - m.b * m.c == 0) return 0;
    const Affine2 inv = m.inverse();
    // Device pixels per local unit across the x and y edges.
    const float sx = 1.f / std::sqrt(inv.a * inv.a + inv.c * inv.c);
    const float sy = 1.f / std::sqrt(inv.b * inv.b + inv.d * inv.d);
    const float corner = std::min({slice.border, local.width / 2, local.height / 2});
    const bool sliced = corner > 0 && slice.u > 0 && slice.v > 0;
    // Texels of level 0 per device pixel; each level halves it.
    const float tw = float(w) * uv.width, th = float(h) * uv.height;
    const float ratio = sliced ? std::max(tw * slice.u / (corner * sx), th * slice.v / (corner * sy))
                               : std::max(tw / (local.width * sx), th / (local.height * sy));
    return ratio > 1 ? int(std::floor(std::log2(ratio))) : 0;
}

void Rasterizer::draw(const Texture* texture, const Affine2& m, Rect local, Color tint, Rect uv,
                      Slice slice) {
    if (local.width <= 0 || local.height <= 0 || tint.a <= 0) return;
    Affine2 inv = m.inverse();
    if (m.a * m.d - m.b * m.c == 0) return;

    const PixelRect whole = cornersBox(m, local);
    PixelRect box = whole.intersect(clips_.back());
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
        const int lv = std::clamp(levelFor(texture->width(), texture->height(), m, local, uv, slice), 0,
                                  texture->levelCount() - 1);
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
    const int tintFixed[4] = {int(tr * 256 + 0.5f), int(tg * 256 + 0.5f), int(tb * 256 + 0.5f),
                              int(ta * 256 + 0.5f)};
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
    // (The bounds are widened by a pixel and more below, so a reciprocal's rounding
    // does no harm.)
    const float invA = inv.a != 0 ? 1 / inv.a : 0, invB = inv.b != 0 ? 1 / inv.b : 0;
    auto narrow = [](float k, float invK, float base, float lo, float hi, float& from, float& to) {
        // base + k * X within [lo, hi]
        if (k == 0) {
            if (base < lo || base > hi) from = 1, to = 0;
            return;
        }
        float a = (lo - base) * invK, b = (hi - base) * invK;
        if (a > b) std::swap(a, b);
        from = std::max(from, a), to = std::min(to, b);
    };
    // Inside its edges a picture needs no coverage and no clamping: there its texels are
    // stepped in 1/65536ths from the rectangle's own left edge (an integer walk, so again
    // the same whatever part is redrawn) and sampled two texels at a time.
    const bool inside = texture && !sliced && s.l->width >= 2 && s.l->height >= 2;
    const std::uint8_t* blocks = inside ? s.l->blocks().data() : nullptr;
    const long long anchor = whole.x0;
    constexpr double kFixed = 65536;
    const double stepU = double(inv.a) * u.scale * kFixed, stepV = -double(inv.b) * v.scale * kFixed;
    const long long du = std::llround(stepU), dv = std::llround(stepV);
    static const std::vector<float> noHull;
    const HullWalk hull(inside ? s.l->hull() : noHull, du, dv);
    // How many pixels the inside walk lays at a time.
#if defined(TAVORO_AVX2_ROWS)
    const long long lanes = kHasAvx2 ? 4 : 2;
#elif defined(__SSE2__)
    const long long lanes = 2;
#else
    const long long lanes = 1;
#endif
    const Step stepDu(du), stepDv(dv);
    // Pixels across an edge per pixel along a row; a pixel wholly inside lies at least
    // half a pixel (and a little: a reciprocal's rounding is far less) from each edge.
    const double edgeA = double(inv.a) * sx, edgeB = double(inv.b) * sy;
    const double invEdgeA = edgeA != 0 ? 1 / edgeA : 0, invEdgeB = edgeB != 0 ? 1 / edgeB : 0;
    const bool plainTint =
        tintFixed[0] == 256 && tintFixed[1] == 256 && tintFixed[2] == 256 && tintFixed[3] == 256;
    // The pixels not inside lie within about a pixel of an edge, where a picture read
    // whole (at most two texels a pixel) reads only its outer ring or two of texels: when
    // those are all see-through they draw nothing.
    const bool wholePicture = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
    const bool clearEdges = inside && wholePicture && s.l->clearRings() >= 3;
    // With three see-through rings, every block that is not see-through lies two texels
    // inside the texel range: while a pixel steps less than two texels, the range may
    // be taken a pixel narrower at each end (in floating point, no exact division) and
    // still hold every pixel that draws anything.
    constexpr long long kRoughStep = 2 * 65536 - 64;
    const bool roughRange = clearEdges && std::llabs(du) <= kRoughStep && std::llabs(dv) <= kRoughStep;
    long long touched = 0;
#if defined(TAVORO_AVX2_ROWS)
    std::optional<FourLanes> four;
    if (inside && kHasAvx2) four.emplace(tintFixed, du, dv);
#endif
    const InsideRow layRow{inside ? s.l->px.data() : nullptr,
                           inside ? s.l->width : 0,
                           blocks,
                           inside ? s.l->spread().data() : nullptr,
                           tintFixed,
                           plainTint
#if defined(TAVORO_AVX2_ROWS)
                           ,
                           four ? &*four : nullptr
#endif
    };
    // Only the inside walk draws a picture with see-through edges: its rows end at
    // those its outline reaches (a coin turned a quarter leaves a third of its box's
    // rows empty).
    int rowFrom = box.y0, rowTo = box.y1;
    if (clearEdges && !hull.empty())
        outlineRows(
            s.l->outlineCorners(),
            [&](double su, double sv) {
                const double lx = x0 + (su + 0.5 - u.base) / u.scale, ly = y1 - (sv + 0.5 - v.base) / v.scale;
                return double(m.b) * lx + double(m.d) * ly + double(m.ty);
            },
            rowFrom, rowTo);
    // A row that later opaque pictures paint over all along the drawing's box is passed
    // over whole (a coin buried in a pile).
    HiddenRows hidden(cover_, mark_, box.x0, box.x1);
    CoverRuns laidRuns(coverRuns_, cover_, mark_, box.x0, box.x1);
    // Rows are planned a batch at a time, then laid: a row's plan is a chain of
    // dependent sums, and worked out apart from the laying (which is long) the plans of
    // neighbouring rows overlap.
    struct RowPlan {
        int py = 0, px0 = 0, px1 = 0;
        float rowX = 0, rowY = 0;
        long long in0 = 0, in1 = 0; // the pixels drawn inside the edges
        long long u0 = 0, v0 = 0;   // the sample point at the anchor pixel
        long long from = 0, to = 0; // of those, the ones within the outline
    };
    constexpr int kBatch = 32;
    RowPlan plans[kBatch];
    for (int batchFrom = rowFrom; batchFrom < rowTo; batchFrom += kBatch) {
        int planned = 0;
        for (int py = batchFrom, batchTo = std::min(rowTo, batchFrom + kBatch); py < batchTo; ++py) {
            if (hidden(py)) continue;
            const float Y = float(py) + 0.5f;
            const float rowX = inv.c * Y + inv.tx, rowY = inv.d * Y + inv.ty;
            float from = float(box.x0), to = float(box.x1);
            // A picture with see-through edges draws nothing near them: its rows need
            // only the texel range and the outline, not where its edges cross them.
            if (!clearEdges) {
                narrow(inv.a, invA, rowX, x0 - growX, x1 + growX, from, to);
                narrow(inv.b, invB, rowY, y0 - growY, y1 + growY, from, to);
                if (!(from <= to)) continue;
            }
            RowPlan& plan = plans[planned++];
            plan.py = py, plan.rowX = rowX, plan.rowY = rowY;
            const int px0 = std::max(box.x0, int(std::floor(from - 0.5f)) - 1);
            const int px1 = std::min(box.x1, int(std::ceil(to - 0.5f)) + 2);
            plan.px0 = px0, plan.px1 = px1;
            long long in0 = px0, in1 = px0;
            long long u0 = 0, v0 = 0;
            if (inside) {
                // Wholly covered: at least half a pixel (and a little) from every edge.
                constexpr double kEdge = 0.5 + 1.0 / 64;
                double lo = double(px0), hi = double(px1) - 1;
                auto atLeast = [&](double k, double invK, double c) { // k * (px + 0.5) + c >= kEdge
                    if (k == 0) {
                        if (c < kEdge) hi = lo - 1;
                    } else if (k > 0)
                        lo = std::max(lo, std::ceil((kEdge - c) * invK - 0.5));
                    else
                        hi = std::min(hi, std::floor((kEdge - c) * invK - 0.5));
                };
                // (With see-through edges a pixel less than wholly covered reads only
                // see-through texels, so it may be walked like the others: it stays as
                // it was.)
                if (!clearEdges) {
                    atLeast(edgeA, invEdgeA, (double(rowX) - x0) * sx);
                    atLeast(-edgeA, -invEdgeA, (x1 - double(rowX)) * sx);
                    atLeast(edgeB, invEdgeB, (double(rowY) - y0) * sy);
                    atLeast(-edgeB, -invEdgeB, (y1 - double(rowY)) * sy);
                }
                long long a = (long long)lo, b = (long long)hi + 1;
                if (a < b) {
                    // The sample point (texel centres at .5) at the anchor pixel of this row.
                    const double X = double(anchor) + 0.5;
                    const double lx = double(inv.a) * X + rowX, ly = double(inv.b) * X + rowY;
                    u0 = roundHalfAway((u.base + (lx - x0) * u.scale - 0.5) * kFixed);
                    v0 = roundHalfAway((v.base + (y1 - ly) * v.scale - 0.5) * kFixed);
                    // Both texels of a pair on the picture.
                    if (roughRange) {
                        keepRoughlyWithin(u0, stepDu, anchor, (long long)(s.l->width - 1) * 65536 - 1, a, b);
                        keepRoughlyWithin(v0, stepDv, anchor, (long long)(s.l->height - 1) * 65536 - 1, a, b);
                    } else {
                        keepWithin(u0, stepDu, anchor, 0, (long long)(s.l->width - 1) * 65536 - 1, a, b);
                        keepWithin(v0, stepDv, anchor, 0, (long long)(s.l->height - 1) * 65536 - 1, a, b);
                    }
                }
                if (a < b) in0 = a, in1 = b;
            }
            plan.in0 = in0, plan.in1 = in1, plan.u0 = u0, plan.v0 = v0;
            // Pixels whose sample point lies outside the picture's outline read only
            // see-through texels: the walk starts and stops at the outline.
            plan.from = in0, plan.to = in1;
            if (in0 < in1 && !hull.empty())
                hull.narrow(u0 + (in0 - anchor) * du, v0 + (in0 - anchor) * dv, in0, plan.from, plan.to);
        }
        for (int k = 0; k < planned; ++k) {
            const RowPlan& plan = plans[k];
            const int py = plan.py;
            std::uint8_t* row = target_.row(py);
            const long long in0 = plan.in0, in1 = plan.in1, from = plan.from, to = plan.to;
            if (in0 < in1) {
                const long long fu0 = plan.u0 + (in0 - anchor) * du, fv0 = plan.v0 + (in0 - anchor) * dv;
                // The row in runs: the pixels a later opaque picture paints over are left
                // out (short stretches of them are laid anyway).
                auto [run, runsEnd] = laidRuns.of(py);
                while (run != runsEnd && run->second <= from)
                    ++run;
                for (long long lo = in0; run != runsEnd && run->first < to; ++run) {
                    long long a = std::max(run->first, from), b = std::min(run->second, to);
                    const long long next = run + 1 != runsEnd && run[1].first < to ? run[1].first : to;
                    // Pixels past the outline leave the target as it was (they read only
                    // see-through texels), and hidden ones are painted over, so a run is
                    // widened to whole groups of four (or two) pixels instead of ending on
                    // a pixel or two alone: within the inside, short of the next run.
                    const long long hi = next < to ? next : in1;
                    if (lanes > 1) {
                        long long pad = (a - b) & (lanes - 1); // lanes is a power of two
                        const long long up = std::min(pad, hi - b);
                        b += up, pad -= up;
                        a -= std::min(pad, a - lo);
                    }
                    layRow.lay(row, a, b, fu0 + (a - in0) * du, fv0 + (a - in0) * dv, du, dv);
                    touched += b - a;
                    lo = b;
                }
            }
            if (clearEdges) continue;
            const CoverRow coverRow = CoverRow::of(cover_, py);
            const float rowX = plan.rowX, rowY = plan.rowY;
            for (int px = plan.px0; px < plan.px1; ++px) {
                if (px == in0) px = int(in1);
                if (px >= plan.px1) break;
                if (coverRow.tiles && coverRow.tiles[(px - coverRow.x0) / kCoverTile] > mark_)
                    continue; // painted over later
                // Worked out afresh for each pixel, not stepped along the row, so a pixel
                // comes out the same whatever part of the picture is being redrawn.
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
    touched_ += touched;
}

bool Rasterizer::markCover(const Texture& texture, const Affine2& m, Rect local, Color tint,
                           std::uint16_t mark) {
    // Only what draw() lays through its inside walk alone: a whole turned picture, not
    // sliced, whose edge rings are see-through, tinted without see-through.
    if (!cover_ || texture.empty() || local.width <= 0 || local.height <= 0 || tint.a <= 0) return false;
    if ((m.b == 0 && m.c == 0) || m.a * m.d - m.b * m.c == 0) return false;
    if (int(clamp01(tint.a) * 256 + 0.5f) != 256) return false;
    const int lv =
        std::clamp(levelFor(texture.width(), texture.height(), m, local), 0, texture.levelCount() - 1);
    const Texture::Level& l = texture.level(lv);
    if (l.width < 2 || l.height < 2 || l.clearRings() < 3) return false;
    const Texture::Level::Core& core = l.opaqueCore();
    // The walk steps its sample points in 1/65536ths of a texel: a sixteenth of a texel
    // to spare is far more than it strays over a row.
    const double radius = double(core.radius) - 1.0 / 16;
    if (radius < 1) return false;

    const PixelRect box = cornersBox(m, local).intersect(clips_.back()).intersect(cover_->area);
    if (box.empty()) return false;

    // A pixel's sample point, as draw() works it out, is linear along a row:
    // (pu + qu X, pv + qv X) at X = px + 0.5.
    const Affine2 inv = m.inverse();
    const float x0 = local.x, y1 = local.y + local.height;
    const double uScale = double(float(l.width) / local.width),
                 vScale = double(float(l.height) / local.height);
    const double qu = double(inv.a) * uScale, qv = -double(inv.b) * vScale;
    const double a = qu * qu + qv * qv;
    if (a <= 0) return false;
    // The pixels of row py whose sample point lies in the core: [from, to).
    auto inCore = [&](int py, long long& from, long long& to) {
        const float Y = float(py) + 0.5f;
        const float rowX = inv.c * Y + inv.tx, rowY = inv.d * Y + inv.ty;
        const double du = (double(rowX) - x0) * uScale - 0.5 - core.x;
        const double dv = (y1 - double(rowY)) * vScale - 0.5 - core.y;
        // |(du + qu X, dv + qv X)| <= radius
        const double b = qu * du + qv * dv, cc = du * du + dv * dv - radius * radius;
        const double disc = b * b - a * cc;
        if (disc < 0) return false;
        const double root = std::sqrt(disc);
        from = std::max(from, (long long)std::ceil((-b - root) / a - 0.5));
        to = std::min(to, (long long)std::floor((-b + root) / a - 0.5) + 1);
        return from < to;
    };
    // A tile is marked when all its pixels (within the area) lie in the core and in
    // the clip. The core is an ellipse on the screen, so along a band of rows its
    // left edge lies farthest in at the band's top or bottom row, and so does its
    // right edge: those two rows bound the band.
    const PixelRect clip = clips_.back();
    const PixelRect& area = cover_->area;
    bool marked = false;
    for (int ty = (box.y0 - area.y0) / kCoverTile; area.y0 + ty * kCoverTile < box.y1; ++ty) {
        const int top = area.y0 + ty * kCoverTile, bottom = std::min(top + kCoverTile, area.y1);
        if (top < clip.y0 || bottom > clip.y1) continue;
        long long from = clip.x0, to = clip.x1;
        if (!inCore(top, from, to) || !inCore(bottom - 1, from, to)) continue;
        // Whole tiles within [from, to); the last tile of a row may end at the area's edge.
        const long long t0 = (from - area.x0 + kCoverTile - 1) / kCoverTile;
        long long t1 = (to - area.x0) / kCoverTile;
        if (to >= area.x1) t1 = cover_->stride;
        if (t0 >= t1) continue;
        std::uint16_t* row = cover_->map + size_t(ty) * size_t(cover_->stride);
        std::fill(row + t0, row + t1, mark);
        marked = true;
    }
    return marked;
}

} // namespace platform
