/*
 * Turns straight-alpha pictures or glyph alpha into premultiplied levels, then derives facts from
 * each level that let drawing skip or simplify work. Both ways in end in start(), which fixes the
 * chain's length; level() then halves the last level made until the requested one exists. The
 * facts are worked out on first request and kept in mutable fields: outlineCorners() builds on
 * hull(), which builds on blocks(). No lock guards the levels or the facts, so first requests must
 * not overlap between threads.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace platform {

namespace {
// Each row is compared only with the one above and takes over its number, so rows must go top
// down: rows A A B B B give 0 0 2 2 2.
void markEqualRows(Texture::Level& l) {
    l.sameAs.resize(size_t(l.height));
    const size_t pitch = size_t(l.width) * 4;
    for (int y = 0; y < l.height; ++y)
        l.sameAs[size_t(y)] =
            y > 0 && std::equal(&l.px[y * pitch], &l.px[y * pitch] + pitch, &l.px[(y - 1) * pitch])
                ? l.sameAs[size_t(y - 1)]
                : y;
}
} // namespace

Texture::Texture(const Picture& picture) {
    // This is picture.rgba itself, decoded if need be, so once the pixels are moved out below it
    // names an emptied vector and must not be read.
    const std::vector<std::uint8_t>& rgba = picture.pixels();
    if (picture.empty() || rgba.size() < size_t(picture.width) * picture.height * 4) return;
    Level l;
    l.width = picture.width;
    l.height = picture.height;
    // A picture that can be decoded again gives up its pixels, premultiplied where they
    // are: no second copy of a large picture is ever made (asked for again, it decodes).
    if (picture.encoded)
        l.px = std::move(picture.rgba), picture.rgba.clear();
    else
        l.px = rgba;
    for (size_t i = 0; i < l.px.size(); i += 4) {
        const unsigned a = l.px[i + 3];
        if (a == 255) continue; // as it is
        // The formula below would give 0 too. Either way a see-through texel ends as four zero
        // bytes, which is what shownInRows() looks for.
        if (a == 0) {
            l.px[i] = l.px[i + 1] = l.px[i + 2] = 0;
            continue;
        }
        // Adding 127 rounds to nearest: 201 at alpha 128 gives (25728 + 127) / 255 = 101, where
        // plain division gives 100.
        for (int k = 0; k < 3; ++k)
            l.px[i + k] = std::uint8_t((l.px[i + k] * a + 127) / 255);
    }
    start(std::move(l));
}

Texture Texture::fromAlpha(int w, int h, const std::uint8_t* alpha, int pitch) {
    Texture t;
    if (w <= 0 || h <= 0) return t;
    Level l;
    l.width = w;
    l.height = h;
    l.px.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // `pitch` is the source's step between rows in bytes and may exceed w; the texels
            // written are packed without gaps.
            std::uint8_t a = alpha[size_t(y) * pitch + x];
            std::uint8_t* p = &l.px[(size_t(y) * w + x) * 4];
            p[0] = p[1] = p[2] = p[3] = a;
        }
    t.start(std::move(l));
    return t;
}

void Texture::start(Level top) {
    markEqualRows(top);
    count_ = 1;
    // Counts halvings, rounded down, until both sides are 1: 5 x 3, 2 x 1, 1 x 1 makes 3 levels.
    for (int w = top.width, h = top.height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2))
        ++count_;
    // Room for the whole chain keeps references returned by level() valid when later levels are
    // added.
    levels_.reserve(size_t(count_));
    levels_.push_back(std::move(top));
}

// Each level averages 2 x 2 texels of the one above; odd edges repeat their last texel.
const Texture::Level& Texture::level(int i) const {
    auto& levels = levels_; // made on demand
    // Levels are made in order, each from the one before. An index past the end stops at the last
    // level, which the return below then gives.
    while (int(levels.size()) <= i && int(levels.size()) < count_) {
        const Level& s = levels.back();
        Level d;
        d.width = std::max(1, s.width / 2);
        d.height = std::max(1, s.height / 2);
        d.px.resize(size_t(d.width) * d.height * 4);
        for (int y = 0; y < d.height; ++y) {
            // Once a side is 1 texel, both indices clamp to 0 and that texel counts twice, so the
            // divisor stays 4.
            int y0 = std::min(s.height - 1, 2 * y), y1 = std::min(s.height - 1, 2 * y + 1);
            for (int x = 0; x < d.width; ++x) {
                int x0 = std::min(s.width - 1, 2 * x), x1 = std::min(s.width - 1, 2 * x + 1);
                for (int k = 0; k < 4; ++k) {
                    unsigned sum = s.px[(size_t(y0) * s.width + x0) * 4 + k] +
                                   s.px[(size_t(y0) * s.width + x1) * 4 + k] +
                                   s.px[(size_t(y1) * s.width + x0) * 4 + k] +
                                   s.px[(size_t(y1) * s.width + x1) * 4 + k];
                    // Averaging premultiplied values keeps see-through texels from tinting the
                    // edge. Adding 2 rounds halves up: 1, 1, 0, 0 gives 1.
                    d.px[(size_t(y) * d.width + x) * 4 + k] = std::uint8_t((sum + 2) / 4);
                }
            }
        }
        markEqualRows(d);
        levels.push_back(std::move(d));
    }
    return levels_[size_t(std::min(i, int(levels_.size()) - 1))];
}

const std::vector<std::uint8_t>& Texture::Level::blocks() const {
    if (!blockKinds.empty() || width < 2 || height < 2) return blockKinds;
    // The last row and column start no full block and keep this kind, so x + y * width still
    // indexes the table.
    blockKinds.assign(size_t(width) * height, kMixedBlock);
    auto texel = [&](int x, int y) {
        std::uint32_t v;
        std::memcpy(&v, &px[(size_t(y) * width + x) * 4], 4);
        return v;
    };
    for (int y = 0; y + 1 < height; ++y)
        for (int x = 0; x + 1 < width; ++x) {
            const std::uint32_t a = texel(x, y), b = texel(x + 1, y), c = texel(x, y + 1),
                                d = texel(x + 1, y + 1);
            std::uint8_t& kind = blockKinds[size_t(y) * width + x];
            // The order matters: four see-through texels are also equal, and a plain block would
            // pass the rows and columns tests as well.
            if (((a | b | c | d) >> 24) == 0)
                kind = kClearBlock;
            else if (a == b && a == c && a == d)
                kind = kPlainBlock;
            else if (a == b && c == d)
                kind = kRowsBlock;
            else if (a == c && b == d)
                kind = kColumnsBlock;
        }
    return blockKinds;
}

const std::vector<std::uint64_t>& Texture::Level::spread() const {
    if (!spread_.empty() || px.empty()) return spread_;
    spread_.resize(size_t(width) * height);
    for (size_t i = 0; i < spread_.size(); ++i) {
        std::uint32_t t;
        std::memcpy(&t, &px[i * 4], 4);
        // Widened before the shift so that the top channel is not lost: 0x44332211 becomes
        // 0x0044002200330011. The 8 free bits above each channel leave room for weights adding up
        // to 256, as 255 * 256 still fits 16 bits.
        spread_[i] = (t & 0x00FF00FFu) | std::uint64_t(t & 0xFF00FF00u) << 24;
    }
    return spread_;
}

const std::vector<Texture::Level::Shown>& Texture::Level::shownInRows() const {
    if (!shown_.empty() || height <= 0) return shown_;
    shown_.assign(size_t(height), Shown{width, 0});
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &px[size_t(y) * width * 4];
        auto clear = [&](int x) {
            std::uint32_t t;
            std::memcpy(&t, row + size_t(x) * 4, 4);
            return t == 0;
        };
        int from = 0, to = width;
        while (from < to && clear(from))
            ++from;
        while (to > from && clear(to - 1))
            --to;
        // A row with nothing shown ends with from == to and keeps the {width, 0} set above.
        if (from < to) shown_[size_t(y)] = {from, to};
    }
    return shown_;
}

int Texture::Level::clearRings() const {
    if (clearRings_ >= 0) return clearRings_;
    constexpr int kMost = 4;
    int rings = 0;
    // A ring needs two texels across each side, so a 5 x 5 level has at most 2 and its middle
    // texel is not tested.
    for (; rings < kMost && 2 * (rings + 1) <= std::min(width, height); ++rings) {
        bool clear = true;
        const int x0 = rings, y0 = rings, x1 = width - 1 - rings, y1 = height - 1 - rings;
        for (int x = x0; x <= x1 && clear; ++x)
            clear = px[(size_t(y0) * width + x) * 4 + 3] == 0 && px[(size_t(y1) * width + x) * 4 + 3] == 0;
        for (int y = y0; y <= y1 && clear; ++y)
            clear = px[(size_t(y) * width + x0) * 4 + 3] == 0 && px[(size_t(y) * width + x1) * 4 + 3] == 0;
        if (!clear) break;
    }
    return clearRings_ = rings;
}

const Texture::Level::Core& Texture::Level::opaqueCore() const {
    if (coreMade_) return core_;
    // Set apart from the radius because 0 is a valid answer that must not be worked out again.
    coreMade_ = true;
    if (width < 2 || height < 2) return core_;
    // Sample points lie in [0, width - 1) x [0, height - 1); a texel (x, y) is read by
    // the points of [x - 1, x + 1) x [y - 1, y + 1).
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
    // Starts as the largest disc inside the sample points, then shrinks to the nearest point that
    // reads a texel not fully opaque. In a 9 x 9 level the middle is (4, 4); a clear texel at (6,
    // 4) is read from x = 5 on, so the radius becomes 1.
    double r = std::min(cx, cy);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (px[(size_t(y) * width + x) * 4 + 3] == 255) continue;
            const double dx = std::max({0.0, double(x - 1) - cx, cx - double(x + 1)});
            const double dy = std::max({0.0, double(y - 1) - cy, cy - double(y + 1)});
            r = std::min(r, std::sqrt(dx * dx + dy * dy));
        }
    core_ = {float(cx), float(cy), float(r)};
    return core_;
}

const Texture::Level::Direction& Texture::Level::hullDirection(int k) {
    static const auto directions = [] {
        std::array<Direction, kHullSides> d;
        for (int i = 0; i < kHullSides; ++i) {
            const double a = 2 * std::numbers::pi * i / kHullSides;
            d[size_t(i)] = {float(std::cos(a)), float(std::sin(a))};
        }
        return d;
    }();
    return directions[size_t(k)];
}

const std::vector<float>& Texture::Level::hull() const {
    if (!hull_.empty() || width < 2 || height < 2) return hull_;
    const auto& kinds = blocks();
    float dx[kHullSides], dy[kHullSides];
    for (int k = 0; k < kHullSides; ++k)
        dx[k] = hullDirection(k).x, dy[k] = hullDirection(k).y;
    // Nothing drawn at all: a bound no point meets.
    hull_.assign(kHullSides, -1e9f);
    for (int y = 0; y + 1 < height; ++y)
        for (int x = 0; x + 1 < width; ++x) {
            if (kinds[size_t(y) * width + x] == kClearBlock) continue;
            // The block's sample points fill the square [x, x + 1) x [y, y + 1).
            for (int k = 0; k < kHullSides; ++k) {
                // Takes the square's corner farthest along the direction, adding a component only
                // where it is positive: at x = 3, direction +x gives 4 and -x gives -3.
                const float far = dx[k] * float(x) + dy[k] * float(y) + std::max(dx[k], 0.f) +
                                  std::max(dy[k], 0.f);
                hull_[size_t(k)] = std::max(hull_[size_t(k)], far);
            }
        }
    return hull_;
}

const std::vector<Texture::Level::Corner>& Texture::Level::outlineCorners() const {
    if (cornersMade_) return corners_;
    cornersMade_ = true;
    const std::vector<float>& sides = hull();
    if (sides.empty()) return corners_;
    constexpr int n = kHullSides;
    constexpr double kSlack = 1e-3;
    double dx[n], dy[n], far[n];
    for (int k = 0; k < n; ++k) {
        dx[k] = hullDirection(k).x, dy[k] = hullDirection(k).y;
        far[k] = double(sides[size_t(k)]) + kHullSpare;
    }
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const double det = dx[i] * dy[j] - dy[i] * dx[j];
            // Opposite sides are parallel and never cross; dividing by their near-zero determinant
            // would give meaningless points.
            if (std::fabs(det) < 1e-9) continue;
            const double u = (far[i] * dy[j] - dy[i] * far[j]) / det,
                         v = (dx[i] * far[j] - far[i] * dx[j]) / det;
            bool within = true;
            // Sides i and j are tested too, and rounding can put their own crossing just outside
            // them; the slack lets it pass.
            for (int k = 0; k < n && within; ++k)
                within = dx[k] * u + dy[k] * v <= far[k] + kSlack;
            // Corners come in the order of the pairs, not round the outline. With nothing drawn,
            // opposite bounds exclude each other and none is added.
            if (within) corners_.push_back({u, v});
        }
    return corners_;
}

// The sum grows as levels and their facts are made, so an earlier answer can be out of date.
size_t Texture::byteSize() const {
    size_t n = 0;
    for (auto& l : levels_)
        n += l.px.size() + l.spread_.size() * 8 + l.blockKinds.size() + l.hull_.size() * sizeof(float) +
             l.shown_.size() * sizeof(Level::Shown) +
             l.corners_.size() * sizeof(Level::Corner);
    return n;
}

} // namespace platform
