// The browser's remote configuration: the server values are a JSON text of plain
// values (as the desktop's file, see RemoteValues.h) that a fetcher brings in, in
// the browser the page's "remote_config.json" beside the game. No thread: every
// operation completes later on the main thread, through the world's queue, so the
// callbacks are as asynchronous as the desktop's worker thread makes them. A fetch
// that brings no text, or a malformed one, is a failed fetch.
#pragma once

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/RemoteConfig.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class FetchedRemoteConfig : public RemoteConfigService {
  public:
    // Called once with the text the fetch brought, or nullopt (and why) for none.
    using Answer = std::function<void(std::optional<std::string> text, std::string why)>;
    // Starts fetching the values and calls the answer later, on the main thread.
    using Fetcher = std::function<void(Answer answer)>;

    FetchedRemoteConfig(MainThreadQueue& queue, Fetcher fetcher);
    ~FetchedRemoteConfig() override; // answers still to come are dropped

    void setDefaults(std::vector<RemoteDefault> defaults, std::function<void()> done) override;
    void fetch(double cacheSeconds, std::function<void(FetchStatus)> done) override;
    void activate(std::function<void(bool)> done) override;
    RemoteConfigValue getValue(std::string_view key) const override;
    void setSettings(RemoteConfigSettings settings) override { settings_ = settings; }

    const std::string& lastFailure() const { return lastFailure_; } // why the last fetch failed

  private:
    MainThreadQueue& queue_;
    Fetcher fetcher_;
    // Shared with the answers in flight: false once this service is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::map<std::string, RemoteDefault, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> fetched_;
    std::map<std::string, std::string, std::less<>> active_;
    bool hasFetched_ = false;
    std::string lastFailure_;
    RemoteConfigSettings settings_;
};

} // namespace platform
