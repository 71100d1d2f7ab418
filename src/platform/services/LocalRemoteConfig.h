// The desktop's remote configuration: server values are read from a JSON file of
// plain values ({"interstitial_interval": 30, "ab_name": "b"}) on the service's own
// worker thread, and every callback runs there. A missing or malformed file is a
// failed fetch; a setting makes every fetch fail or hang.
#pragma once

#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceSettings.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

class LocalRemoteConfig : public RemoteConfigService {
  public:
    LocalRemoteConfig(std::filesystem::path valuesFile, RemoteConfigFailure failure = RemoteConfigFailure::None);
    ~LocalRemoteConfig() override;   // stops the worker; callbacks not yet run are dropped

    void setDefaults(std::vector<RemoteDefault> defaults, std::function<void()> done) override;
    void fetch(double cacheSeconds, std::function<void(FetchStatus)> done) override;
    void activate(std::function<void(bool)> done) override;
    RemoteConfigValue getValue(std::string_view key) const override;
    void setSettings(RemoteConfigSettings settings) override;

    // --- Control (settings, tests) ---
    void setFailure(RemoteConfigFailure failure);
    void setValuesFile(std::filesystem::path file);
    // Blocks until every queued job has run (hung fetches do not count).
    void waitIdle();
    std::thread::id workerThreadId() const { return worker_.get_id(); }
    int hungFetches() const;

    // Reads a values file: top-level object of numbers, strings and booleans, kept
    // as text. nullopt (with the reason in `error`) when it is missing or malformed.
    static std::optional<std::map<std::string, std::string>> readValues(const std::filesystem::path& file,
                                                                        std::string* error = nullptr);
    // The same for the text of such a file; `name` names it in the error.
    static std::optional<std::map<std::string, std::string>> parseValues(std::string_view text, std::string_view name,
                                                                         std::string* error = nullptr);

  private:
    void post(std::function<void()> job);
    void run(std::stop_token stop);

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable_any idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    std::map<std::string, RemoteDefault, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> fetched_;
    std::map<std::string, std::string, std::less<>> active_;
    bool hasFetched_ = false;
    std::filesystem::path file_;
    RemoteConfigFailure failure_;
    RemoteConfigSettings settings_;
    std::vector<std::function<void(FetchStatus)>> hung_;
    std::jthread worker_;   // last: it starts after everything above exists
};

} // namespace platform
