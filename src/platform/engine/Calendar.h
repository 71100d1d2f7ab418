// Calendar time for the game: UTC and local date-times, read from the world's clock.
// The world's calendar moves with game time from a base that the app takes from the
// system clock and that tests set by hand, so nothing else reads the wall clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    constexpr bool operator==(const DateTime&) const = default;
    constexpr auto operator<=>(const DateTime&) const = default;

    // --- Conversions ---
    static DateTime fromUnix(std::int64_t seconds);   // seconds since 1970-01-01 00:00:00
    std::int64_t toUnix() const;                      // inverse of fromUnix
    std::int64_t dayNumber() const;                   // days since 1970-01-01 of the date part
    DateTime date() const { return {year, month, day, 0, 0, 0}; }
    DateTime addSeconds(std::int64_t s) const { return fromUnix(toUnix() + s); }
    DateTime addDays(int days) const { return addSeconds(std::int64_t(days) * 86400); }
    int dayOfWeek() const;                            // 0 = Sunday

    // Formats with the tokens yyyy MM dd HH mm ss; every other character is copied.
    std::string format(std::string_view pattern) const;
    // Parses text written by format() with the same pattern; nullopt when it does not fit.
    static std::optional<DateTime> parse(std::string_view text, std::string_view pattern);
};

// The world's calendar. utcNow() = base + (game time - base game time).
class Calendar {
  public:
    // Sets the UTC date-time that "now" reads at game time `gameTime`.
    void set(DateTime utc, double gameTime, int localOffsetSeconds);
    void setUtc(DateTime utc, double gameTime) { set(utc, gameTime, localOffset_); }
    void setLocalOffset(int seconds) { localOffset_ = seconds; }
    int localOffset() const { return localOffset_; }

    DateTime utcAt(double gameTime) const;            // UTC calendar time at that game time
    DateTime localAt(double gameTime) const;          // local calendar time at that game time
    double unixAt(double gameTime) const { return baseUnix_ + (gameTime - baseGameTime_); }

    // The real system clock and zone offset; only the desktop app calls these.
    static DateTime systemUtcNow();
    static int systemLocalOffsetSeconds();

  private:
    double baseUnix_ = 1767225600; // 2026-01-01 00:00:00 UTC
    double baseGameTime_ = 0;
    int localOffset_ = 0;
};

} // namespace platform
