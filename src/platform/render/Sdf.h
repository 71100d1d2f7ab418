// Signed distance functions for the art kit's smooth shapes. Each returns the
// distance from p to the shape's edge, negative inside. Coordinates are whatever
// the caller draws in; y may point either way unless a shape says otherwise.
#pragma once

#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>

namespace platform::sdf {

inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

inline float circle(Vec2 p, Vec2 c, float r) { return (p - c).length() - r; }

// A box of half size h centred on c with corners rounded by r.
inline float roundBox(Vec2 p, Vec2 c, Vec2 h, float r) {
    Vec2 q{std::fabs(p.x - c.x) - h.x + r, std::fabs(p.y - c.y) - h.y + r};
    Vec2 o{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return o.length() + std::min(std::max(q.x, q.y), 0.f) - r;
}

// A line from a to b with round ends, w wide.
inline float segment(Vec2 p, Vec2 a, Vec2 b, float w) {
    Vec2 pa = p - a, ba = b - a;
    float t = std::clamp(dot(pa, ba) / std::max(1e-9f, dot(ba, ba)), 0.f, 1.f);
    return (pa - ba * t).length() - w * 0.5f;
}

// A triangle with corners a, b, c.
inline float triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    Vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    Vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    auto proj = [](Vec2 v, Vec2 e) {
        float t = std::clamp(dot(v, e) / dot(e, e), 0.f, 1.f);
        return v - e * t;
    };
    Vec2 pq0 = proj(v0, e0), pq1 = proj(v1, e1), pq2 = proj(v2, e2);
    float s = (e0.x * e2.y - e0.y * e2.x) > 0 ? 1.f : -1.f;
    float d = std::min({dot(pq0, pq0), dot(pq1, pq1), dot(pq2, pq2)});
    float c0 = s * (v0.x * e0.y - v0.y * e0.x), c1 = s * (v1.x * e1.y - v1.y * e1.x), c2 = s * (v2.x * e2.y - v2.y * e2.x);
    float inside = std::min({c0, c1, c2});
    return -std::sqrt(d) * (inside > 0 ? 1.f : -1.f);
}

// A heart of height about 1.1 * s with its tip at `tip`, y pointing up.
inline float heart(Vec2 p, Vec2 tip, float s) {
    Vec2 q{std::fabs(p.x - tip.x) / s, (p.y - tip.y) / s};
    auto dot2 = [](Vec2 v) { return dot(v, v); };
    if (q.y + q.x > 1.f) return (std::sqrt(dot2(q - Vec2{0.25f, 0.75f})) - std::sqrt(2.f) / 4.f) * s;
    float m = std::max(q.x + q.y, 0.f) * 0.5f;
    float d = std::sqrt(std::min(dot2(q - Vec2{0.f, 1.f}), dot2(q - Vec2{m, m})));
    return d * (q.x - q.y > 0 ? 1.f : -1.f) * s;
}

// --- Combining ---
inline float unite(float a, float b) { return std::min(a, b); }
inline float intersect(float a, float b) { return std::max(a, b); }
inline float subtract(float a, float b) { return std::max(a, -b); }
inline float outline(float d, float w) { return std::fabs(d) - w * 0.5f; }
// p turned by -deg about c: draws a shape turned by deg.
inline Vec2 rotate(Vec2 p, Vec2 c, float deg) {
    float r = deg * 3.14159265f / 180.f, cs = std::cos(r), sn = std::sin(r);
    Vec2 d = p - c;
    return {c.x + d.x * cs + d.y * sn, c.y - d.x * sn + d.y * cs};
}

} // namespace platform::sdf
