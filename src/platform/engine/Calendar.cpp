/*
 * Converts between Unix seconds and calendar fields, formats and parses date-times, and keeps the
 * game's calendar. The calendar stores one pair, a Unix time and the game time it belongs to; a
 * reading adds the game time passed since then and splits the sum into fields. Local time is UTC
 * plus a plain offset in seconds, with no zone rules applied.
 */
#include "platform/engine/Calendar.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {
using namespace std::chrono;

// Rounds down where C++ division rounds toward zero: -1 / 86400 is 0, less 1 for the mixed signs,
// so the second before 1970 falls on day -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Takes exactly `count` digits, with no sign or space, and leaves `out` alone on failure.
bool readDigits(std::string_view text, size_t pos, size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}
} // namespace

DateTime DateTime::fromUnix(std::int64_t seconds) {
    std::int64_t days = floorDiv(seconds, 86400);
    // Stays in 0..86399 before 1970 too: for -1 it is -1 + 86400 = 86399, which reads 23:59:59.
    std::int64_t rest = seconds - days * 86400;
    year_month_day ymd{sys_days{std::chrono::days{days}}};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), int(rest / 3600),
            int(rest / 60 % 60), int(rest % 60)};
}

std::int64_t DateTime::dayNumber() const {
    year_month_day ymd{std::chrono::year{year}, std::chrono::month{unsigned(month)}, std::chrono::day{unsigned(day)}};
    return sys_days{ymd}.time_since_epoch().count();
}

std::int64_t DateTime::toUnix() const { return dayNumber() * 86400 + hour * 3600 + minute * 60 + second; }

int DateTime::dayOfWeek() const {
    return int(weekday{sys_days{std::chrono::days{dayNumber()}}}.c_encoding());
}

std::string DateTime::format(std::string_view pattern) const {
    std::string out;
    char buf[8];
    for (size_t i = 0; i < pattern.size();) {
        auto tok = pattern.substr(i);
        auto put = [&](int v, const char* fmt, size_t len) {
            std::snprintf(buf, sizeof buf, fmt, v);
            out += buf;
            i += len;
        };
        // Case tells the month (MM) from the minute (mm); a single M is no token and is copied.
        if (tok.starts_with("yyyy")) put(year, "%04d", 4);
        else if (tok.starts_with("MM")) put(month, "%02d", 2);
        else if (tok.starts_with("dd")) put(day, "%02d", 2);
        else if (tok.starts_with("HH")) put(hour, "%02d", 2);
        else if (tok.starts_with("mm")) put(minute, "%02d", 2);
        else if (tok.starts_with("ss")) put(second, "%02d", 2);
        else out += pattern[i++];
    }
    return out;
}

std::optional<DateTime> DateTime::parse(std::string_view text, std::string_view pattern) {
    DateTime d;
    size_t t = 0;
    for (size_t i = 0; i < pattern.size();) {
        auto tok = pattern.substr(i);
        // Moves both positions by the same length, since each token is as long as the digits it
        // stands for.
        auto field = [&](int& v, size_t len) {
            if (!readDigits(text, t, len, v)) return false;
            t += len;
            i += len;
            return true;
        };
        bool ok = true;
        if (tok.starts_with("yyyy")) ok = field(d.year, 4);
        else if (tok.starts_with("MM")) ok = field(d.month, 2);
        else if (tok.starts_with("dd")) ok = field(d.day, 2);
        else if (tok.starts_with("HH")) ok = field(d.hour, 2);
        else if (tok.starts_with("mm")) ok = field(d.minute, 2);
        else if (tok.starts_with("ss")) ok = field(d.second, 2);
        else {
            ok = t < text.size() && text[t] == pattern[i];
            ++t;
            ++i;
        }
        if (!ok) return std::nullopt;
    }
    // Text left over is a failure: the pattern "yyyy" refuses "2026-01".
    if (t != text.size()) return std::nullopt;
    year_month_day ymd{std::chrono::year{d.year}, std::chrono::month{unsigned(d.month)},
                       std::chrono::day{unsigned(d.day)}};
    // ok() knows month lengths and leap years, so 2025-02-29 fails. Fields without a token keep
    // their 1970-01-01 00:00:00 defaults, and none can be negative, as only digits are read.
    if (!ymd.ok() || d.hour > 23 || d.minute > 59 || d.second > 59) return std::nullopt;
    return d;
}

void Calendar::set(DateTime utc, double gameTime, int localOffsetSeconds) {
    baseUnix_ = double(utc.toUnix());
    baseGameTime_ = gameTime;
    localOffset_ = localOffsetSeconds;
}

DateTime Calendar::utcAt(double gameTime) const {
    return DateTime::fromUnix(std::int64_t(std::floor(unixAt(gameTime))));
}

DateTime Calendar::localAt(double gameTime) const {
    // The offset is added after the floor, so local and UTC seconds change at the same moment.
    return DateTime::fromUnix(std::int64_t(std::floor(unixAt(gameTime))) + localOffset_);
}

DateTime Calendar::systemUtcNow() {
    auto now = system_clock::now();
    return DateTime::fromUnix(duration_cast<seconds>(now.time_since_epoch()).count());
}

// Seconds east of UTC as in force right now, daylight saving included.
int Calendar::systemLocalOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return int(local.tm_gmtoff);
}

} // namespace platform
