/*
 * Expands one seed into four state words with splitmix, then draws every number from nextU64().
 */
#include "platform/engine/Random.h"

namespace platform {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::setSeed(std::uint64_t seed) {
    // splitmix advances seed by reference, so each word differs.
    for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**
std::uint64_t Random::nextU64() {
    std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Widened before subtracting, so a range wider than int cannot overflow. With a span of 10 the
    // remainder is 5, so the top values are redrawn.
    std::uint64_t span = std::uint64_t(std::int64_t(b) - a);
    // rejection keeps every value equally likely
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t v;
    do v = nextU64();
    while (v >= limit);
    return int(std::int64_t(a) + std::int64_t(v % span));
}

// Keeps the top 24 bits, which a float holds exactly; all ones gives 1.
float Random::value() { return float(nextU64() >> 40) / float((1u << 24) - 1); }

float Random::range(float a, float b) { return a + (b - a) * value(); }

} // namespace platform
