// The one seedable source of uniform random numbers. The same seed gives the same
// sequence on every machine: the generator and both distributions are our own.
#pragma once

#include <cstdint>

namespace platform {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);        // restarts the sequence
    std::uint64_t nextU64();                 // the raw 64-bit stream
    int range(int a, int b);                 // integer in [a, b); a when b <= a
    float range(float a, float b);           // float in [a, b]
    float value();                           // float in [0, 1]

  private:
    std::uint64_t s_[4]{};
};

} // namespace platform
