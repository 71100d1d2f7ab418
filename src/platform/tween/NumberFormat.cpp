#include "platform/tween/NumberFormat.h"

namespace platform {

std::string withThousands(std::int64_t value, char separator) {
    // Work on the magnitude as unsigned so the most negative value does not overflow.
    std::uint64_t mag = value < 0 ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    std::string digits = std::to_string(mag);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(separator);
        out.push_back(digits[i]);
    }
    return out;
}

} // namespace platform
