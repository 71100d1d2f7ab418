// Whole-number sums that stop at the ends of int instead of wrapping: counters and
// balances come from files a player (or a fault) can fill with any number.
#pragma once

#include <limits>

namespace platform {

constexpr int saturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return sum;
}

constexpr int saturatingMul(int a, int b) {
    int product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) == (b < 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return product;
}

} // namespace platform
