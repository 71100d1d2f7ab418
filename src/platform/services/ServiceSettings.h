// The settings of the outside services, filled by the app from its settings file,
// the environment and the command line before the game starts. Keys live here and
// nowhere else: they are never literals in code and never written to any log.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// When the simulated ad network has a video or an interstitial to show.
enum class AdAvailability {
    Always,     // every request is answered with an ad
    Never,      // no ad is ever available
    EveryNth,   // only every n-th availability question (or load) is answered yes
    FailToShow, // ads report ready, but every show fails
};

// How the local remote-configuration service answers fetches.
enum class RemoteConfigFailure {
    None,  // fetches read the values file (a missing file still fails)
    Fail,  // every fetch fails
    Hang,  // every fetch is left unfinished and never reports back
};

// A debug build is a development run whatever the command line says.
#ifdef NDEBUG
inline constexpr bool kDebugBuild = false;
#else
inline constexpr bool kDebugBuild = true;
#endif

struct AdSimulationSettings {
    AdAvailability availability = AdAvailability::Always;
    int everyNth = 2;              // for EveryNth
    double videoSeconds = 5;       // length of a rewarded video or an interstitial
    bool bannerFails = false;      // every banner load fails
    double revenue = 0.002;        // USD reported per paid impression; < 0: no revenue value
    bool instant = false;          // tests: every ad plays to its end inside the show call
    bool closeAtEnd = true;        // an ad closes itself when its countdown ends
};

struct ServiceSettings {
    std::string adAppKey;                      // setting "ad_app_key" / TAVORO_AD_APP_KEY; 8 hex characters
    std::string attributionApiKey;             // setting "attribution_api_key" / TAVORO_ATTRIBUTION_API_KEY
    bool devRun = false;                       // kDebugBuild or --dev-run: events are only logged
    std::string language;                      // --lang: "ja", "en", or "" for the system language
    std::filesystem::path dataDir;             // analytics.jsonl and remote_config.json live here
    std::filesystem::path remoteConfigFile;    // --remote-config FILE; empty: dataDir/remote_config.json
    RemoteConfigFailure remoteConfigFailure = RemoteConfigFailure::None; // setting "remote_config_failure"
    AdSimulationSettings ads;

    // The values file the remote configuration reads.
    std::filesystem::path remoteConfigPath() const;
};

// --- Reading settings ---
// Applies one "name = value" of the settings file. Known names: ad_app_key,
// attribution_api_key, dev_run, lang, remote_config, remote_config_failure
// (none|fail|hang), ad_availability (always|never|every:N|fail_to_show),
// ad_video_seconds, ad_banner_fails, ad_revenue. Returns an error text for an unknown
// name or a bad value (the text never repeats a key's value), or nullopt when applied.
std::optional<std::string> applyServiceSetting(ServiceSettings& settings, std::string_view name, std::string_view value);
// Applies the text of a settings file: "name = value" lines, '#' starts a comment,
// blank lines skipped. Stops at the first bad line with "FILE:LINE: what" (nullopt
// when every line applied).
std::optional<std::string> applyServiceSettingsText(ServiceSettings& settings, std::string_view text,
                                                    std::string_view fileName);
// Takes TAVORO_AD_APP_KEY and TAVORO_ATTRIBUTION_API_KEY from the environment when set.
void applyServiceEnvironment(ServiceSettings& settings, const std::function<const char*(const char*)>& getenv);
// The ad app key is 8 lowercase hexadecimal characters.
bool isValidAdAppKey(std::string_view key);

} // namespace platform
