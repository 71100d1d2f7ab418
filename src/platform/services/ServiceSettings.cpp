/*
 * Turns setting texts into fields of ServiceSettings. A settings text is cut into lines, and each
 * name and value goes through one function that checks and stores it, handing back an error text
 * when it is bad. The check comes before the write, so a refused setting keeps its old value, but
 * lines before a bad one stay applied. When a name is set twice the later value wins, and keys
 * from the environment replace those present when they are applied.
 */
#include "platform/services/ServiceSettings.h"

#include <charconv>
#include <cmath>

namespace platform {

namespace {

// Spellings are matched exactly, so "True" and an empty value are refused.
std::optional<bool> parseBool(std::string_view v) {
    if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
    if (v == "0" || v == "false" || v == "no" || v == "off") return false;
    return std::nullopt;
}

std::optional<double> parseDouble(std::string_view v) {
    double d = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    // The end test refuses trailing text such as "5s". "inf" and "nan" do parse, so callers must
    // check the range themselves.
    if (ec != std::errc{} || end != v.data() + v.size()) return std::nullopt;
    return d;
}

std::optional<int> parseInt(std::string_view v) {
    int i = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), i);
    // A number too large for int is refused here as well, not cut down.
    if (ec != std::errc{} || end != v.data() + v.size()) return std::nullopt;
    return i;
}

// Takes only the setting's name and the expected form, so a refused value cannot get into the
// error text.
std::string bad(std::string_view name, std::string_view expected) {
    return "setting " + std::string(name) + ": expected " + std::string(expected);
}

} // namespace

std::filesystem::path ServiceSettings::remoteConfigPath() const {
    // A file named in the settings wins over the data directory. With neither, the path is empty,
    // which readValues() refuses.
    if (!remoteConfigFile.empty()) return remoteConfigFile;
    if (dataDir.empty()) return {};
    return dataDir / "remote_config.json";
}

bool isValidAdAppKey(std::string_view key) {
    if (key.size() != 8) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<std::string> applyServiceSetting(ServiceSettings& s, std::string_view name, std::string_view value) {
    if (name == "ad_app_key") {
        // the value is a secret: it is never quoted back, even when it is wrong
        if (!isValidAdAppKey(value)) return bad(name, "8 lowercase hexadecimal characters");
        s.adAppKey = std::string(value);
    } else if (name == "attribution_api_key") {
        // Taken as it stands; an empty value clears the key.
        s.attributionApiKey = std::string(value);
    } else if (name == "dev_run") {
        auto b = parseBool(value);
        if (!b) return bad(name, "true or false");
        s.devRun = *b;
    } else if (name == "lang") {
        // An empty value is accepted too and returns to the system language.
        if (value != "ja" && value != "en" && !value.empty()) return bad(name, "ja or en");
        s.language = std::string(value);
    } else if (name == "remote_config") {
        s.remoteConfigFile = std::filesystem::path(std::string(value));
    } else if (name == "remote_config_failure") {
        if (value == "none") s.remoteConfigFailure = RemoteConfigFailure::None;
        else if (value == "fail") s.remoteConfigFailure = RemoteConfigFailure::Fail;
        else if (value == "hang") s.remoteConfigFailure = RemoteConfigFailure::Hang;
        else return bad(name, "none, fail or hang");
    } else if (name == "ad_availability") {
        if (value == "always") s.ads.availability = AdAvailability::Always;
        else if (value == "never") s.ads.availability = AdAvailability::Never;
        else if (value == "fail_to_show") s.ads.availability = AdAvailability::FailToShow;
        else if (value.starts_with("every:")) {
            // "every:" is 6 characters long, so "every:3" leaves "3"; "every:" alone leaves
            // nothing to parse and is refused.
            auto n = parseInt(value.substr(6));
            if (!n || *n < 1) return bad(name, "every:N with N at least 1");
            s.ads.availability = AdAvailability::EveryNth;
            s.ads.everyNth = *n;
        } else return bad(name, "always, never, every:N or fail_to_show");
    } else if (name == "ad_video_seconds") {
        auto d = parseDouble(value);
        // The range is tested in negated form so that NaN, which fails both comparisons, is
        // refused too.
        if (!d || !(*d >= 0 && *d <= 3600)) return bad(name, "a number of seconds, 0 to 3600");
        s.ads.videoSeconds = *d;
    } else if (name == "ad_banner_fails") {
        auto b = parseBool(value);
        if (!b) return bad(name, "true or false");
        s.ads.bannerFails = *b;
    } else if (name == "ad_revenue") {
        auto d = parseDouble(value);
        // Refuses only infinities and NaN, as a negative amount has a meaning of its own.
        if (!d || !std::isfinite(*d)) return bad(name, "a number (negative: no revenue)");
        s.ads.revenue = *d;
    } else {
        return "unknown setting " + std::string(name);
    }
    return std::nullopt;
}

std::optional<std::string> applyServiceSettingsText(ServiceSettings& s, std::string_view text,
                                                    std::string_view fileName) {
    auto trim = [](std::string_view t) {
        // '\r' is trimmed as well, so files with Windows line ends read the same. When the text is
        // all blanks, b is npos and e is not used.
        auto b = t.find_first_not_of(" \t\r"), e = t.find_last_not_of(" \t\r");
        return b == std::string_view::npos ? std::string_view() : t.substr(b, e - b + 1);
    };
    int n = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its newline; start then lands past the end and the loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so an error names the line as an
        // editor shows it.
        ++n;
        // The comment is cut off before '=' is looked for: "lang = en # x" gives "en", and no
        // value can contain '#'.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (trim(line).empty()) continue;
        const std::string at = std::string(fileName) + ":" + std::to_string(n) + ": ";
        auto eq = line.find('=');
        if (eq == std::string_view::npos) return at + "expected name = value";
        // The split is at the first '=', so later ones belong to the value: "remote_config = a=b"
        // gives "a=b".
        if (auto bad = applyServiceSetting(s, trim(line.substr(0, eq)), trim(line.substr(eq + 1)))) return at + *bad;
    }
    return std::nullopt;
}

void applyServiceEnvironment(ServiceSettings& s, const std::function<const char*(const char*)>& getenv) {
    // An empty variable counts as unset, so it does not erase a key already loaded.
    if (const char* k = getenv("TAVORO_AD_APP_KEY"); k && *k) s.adAppKey = k;
    if (const char* k = getenv("TAVORO_ATTRIBUTION_API_KEY"); k && *k) s.attributionApiKey = k;
}

} // namespace platform
