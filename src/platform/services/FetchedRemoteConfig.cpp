#include "platform/services/FetchedRemoteConfig.h"

#include "platform/services/RemoteValues.h"

namespace platform {

FetchedRemoteConfig::FetchedRemoteConfig(MainThreadQueue& queue, Fetcher fetcher)
    : queue_(queue), fetcher_(std::move(fetcher)) {}

FetchedRemoteConfig::~FetchedRemoteConfig() { *alive_ = false; }

void FetchedRemoteConfig::setDefaults(std::vector<RemoteDefault> defaults, std::function<void()> done) {
    // Read at once (nothing to wait for): a value asked for before `done` runs is
    // already the default, never an empty one.
    defaults_.clear();
    for (auto& d : defaults) defaults_[d.key] = d;
    queue_.post([alive = alive_, done = std::move(done)] {
        if (*alive && done) done();
    });
}

void FetchedRemoteConfig::fetch(double /*cacheSeconds*/, std::function<void(FetchStatus)> done) {
    // every fetch asks again: the page's file has no cache rules of its own to honour
    // The queue outlives the service (the world owns both); the service may be gone
    // when the answer comes.
    MainThreadQueue& queue = queue_;
    fetcher_([this, &queue, alive = alive_, done = std::move(done)](std::optional<std::string> text, std::string why) mutable {
        // The answer may come inside the fetch call (a fetcher that already knows):
        // the callback still runs later, as a network answer would.
        queue.post([this, alive, done = std::move(done), text = std::move(text), why = std::move(why)] {
            if (!*alive) return;
            FetchStatus status = FetchStatus::Failure;
            std::string error = why;
            if (text) {
                if (auto values = parseRemoteValues(*text, "remote_config.json", &error)) {
                    fetched_.clear();
                    for (auto& [k, v] : *values) fetched_[k] = v;
                    hasFetched_ = true;
                    status = FetchStatus::Success;
                }
            }
            lastFailure_ = status == FetchStatus::Success ? std::string() : error;
            if (done) done(status);
        });
    });
}

void FetchedRemoteConfig::activate(std::function<void(bool)> done) {
    queue_.post([this, alive = alive_, done = std::move(done)] {
        if (!*alive) return;
        bool changed = false;
        if (hasFetched_) {
            changed = active_ != fetched_;
            active_ = fetched_;
        }
        if (done) done(changed);
    });
}

RemoteConfigValue FetchedRemoteConfig::getValue(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second.text, RemoteValueSource::Default};
    return {};
}

} // namespace platform
