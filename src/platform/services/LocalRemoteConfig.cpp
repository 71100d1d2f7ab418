/*
 * Runs remote-configuration work as queued jobs that one worker thread takes in order, so
 * defaults, fetches and activations take effect in the order they were called. A fetch fills
 * fetched_, an activation copies that to active_, and lookups read only active_ and then
 * defaults_. One mutex guards the queue, the maps and the settings; jobs run with it released and
 * lock it again for their own short updates. Callbacks are called with the mutex free, so they may
 * read values or queue more work.
 */
#include "platform/services/LocalRemoteConfig.h"

#include "platform/services/RemoteValues.h"

#include <fstream>
#include <sstream>

namespace platform {

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path valuesFile, RemoteConfigFailure failure)
    : file_(std::move(valuesFile)), failure_(failure), worker_([this](std::stop_token st) { run(st); }) {}

LocalRemoteConfig::~LocalRemoteConfig() {
    worker_.request_stop();
    wake_.notify_all();
    // A job that is already running is finished first, its callback included, so destruction waits
    // for it.
    if (worker_.joinable()) worker_.join();
}

void LocalRemoteConfig::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void LocalRemoteConfig::run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (true) {
        // The mutex is given up while sleeping. The wait returns false only for a stop with an
        // empty queue; with jobs left it returns true even when stopping, so the stop needs its
        // own check.
        if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
        // stopping: what is still queued is dropped, so no callback outlives the service's owner
        if (stop.stop_requested()) return;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before the mutex is released, so waitIdle() cannot take an empty queue for idle
        // while the last job still runs.
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

// Must not be called from a callback: busy_ stays true until that callback returns, so the wait
// would never end.
void LocalRemoteConfig::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void LocalRemoteConfig::setDefaults(std::vector<RemoteDefault> defaults, std::function<void()> done) {
    post([this, defaults = std::move(defaults), done = std::move(done)]() mutable {
        {
            std::lock_guard lock(mutex_);
            // The new set replaces the old one whole; for a key given twice the later entry stays.
            defaults_.clear();
            for (auto& d : defaults) defaults_[d.key] = d;
        }
        if (done) done();
    });
}

std::optional<std::map<std::string, std::string>> LocalRemoteConfig::readValues(const std::filesystem::path& file,
                                                                                std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::map<std::string, std::string>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (file.empty()) return fail("no values file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot open " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return parseValues(text.str(), file.string(), error);
}

std::optional<std::map<std::string, std::string>> LocalRemoteConfig::parseValues(std::string_view text,
                                                                                 std::string_view name,
                                                                                 std::string* error) {
    return parseRemoteValues(text, name, error);
}

void LocalRemoteConfig::fetch(double /*cacheSeconds*/, std::function<void(FetchStatus)> done) {
    // every fetch reads the file: the local server has no cache to honour
    post([this, done = std::move(done)]() mutable {
        // Copied under the lock so that the file can be read without it. The values are those at
        // the time the job runs, not at the time of the fetch call.
        RemoteConfigFailure failure;
        std::filesystem::path file;
        {
            std::lock_guard lock(mutex_);
            failure = failure_;
            file = file_;
        }
        if (failure == RemoteConfigFailure::Hang) {
            std::lock_guard lock(mutex_);
            // Keeping the callback lets hungFetches() count it, and the job itself ends, so later
            // jobs still run.
            hung_.push_back(std::move(done));   // never answered, like a request lost on the network
            return;
        }
        FetchStatus status = FetchStatus::Failure;
        if (failure == RemoteConfigFailure::None) {
            if (auto values = readValues(file)) {
                std::lock_guard lock(mutex_);
                // Reached only with a complete set of values: after a failed fetch the last good
                // set is still there to activate.
                fetched_.clear();
                // Copied one by one because the maps have different comparators and so are
                // different types.
                for (auto& [k, v] : *values) fetched_[k] = v;
                hasFetched_ = true;
                status = FetchStatus::Success;
            }
        }
        if (done) done(status);
    });
}

void LocalRemoteConfig::activate(std::function<void(bool)> done) {
    post([this, done = std::move(done)] {
        bool changed = false;
        {
            std::lock_guard lock(mutex_);
            if (hasFetched_) {
                // Compared before the copy: activating twice after one fetch of new values reports
                // true, then false.
                changed = active_ != fetched_;
                active_ = fetched_;
            }
        }
        if (done) done(changed);
    });
}

RemoteConfigValue LocalRemoteConfig::getValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // The transparent comparator finds a string_view key without building a string. The text is
    // copied out, so later activations cannot change a returned value.
    if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second.text, RemoteValueSource::Default};
    return {};
}

void LocalRemoteConfig::setSettings(RemoteConfigSettings settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

void LocalRemoteConfig::setFailure(RemoteConfigFailure failure) {
    std::lock_guard lock(mutex_);
    failure_ = failure;
}

void LocalRemoteConfig::setValuesFile(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    file_ = std::move(file);
}

int LocalRemoteConfig::hungFetches() const {
    std::lock_guard lock(mutex_);
    return int(hung_.size());
}

} // namespace platform
