/*
 * Turns a value's stored text into a number when asked, giving 0 for text that is not wholly a
 * number. Both readers trim the text, test for true and false, then parse.
 */
#include "platform/services/RemoteConfig.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// All of the text must be used up, so "12px" is refused; "inf" and "nan", which from_chars
// accepts, fail the finite test.
bool parseWhole(std::string_view s, double& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out);
}

} // namespace

std::int64_t RemoteConfigValue::longValue() const {
    std::string_view s = trimmed(text_);
    if (s == "true") return 1;
    if (s == "false") return 0;
    std::int64_t i = 0;
    if (!s.empty()) {
        // Integers are tried first because a double is exact only up to 2^53: 9007199254740993
        // would change on the way.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), i);
        if (ec == std::errc{} && end == s.data() + s.size()) return i;
    }
    // Reached by text such as "2.7" or "1e3", and by integers too large for 64 bits.
    double d = 0;
    if (!parseWhole(s, d)) return 0;
    // out-of-range reals saturate instead of overflowing the conversion
    if (d >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(d);
}

double RemoteConfigValue::doubleValue() const {
    std::string_view s = trimmed(text_);
    if (s == "true") return 1;
    if (s == "false") return 0;
    double d = 0;
    return parseWhole(s, d) ? d : 0;
}

} // namespace platform
