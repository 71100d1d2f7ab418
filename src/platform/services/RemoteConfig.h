// The remote-configuration service: registered defaults, fetches of the server's
// values and their activation. Every operation completes asynchronously; its
// callback may run on a service thread, so anything that touches game state must
// be posted to the main thread by the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Where a value came from.
enum class RemoteValueSource { Static, Default, Remote };

// One value, read as the reader chooses: a 64-bit integer, a double or text.
class RemoteConfigValue {
  public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, RemoteValueSource source) : text_(std::move(text)), source_(source) {}

    std::int64_t longValue() const;     // integer text; a real is cut toward zero; true/false give 1/0; else 0
    double doubleValue() const;         // numeric text; true/false give 1/0; else 0
    const std::string& stringValue() const { return text_; }
    RemoteValueSource source() const { return source_; }

  private:
    std::string text_;
    RemoteValueSource source_ = RemoteValueSource::Static;
};

// A default as registered: a 32-bit integer or text.
struct RemoteDefault {
    std::string key;
    std::string text;     // the value in text form ("60", "default")
    bool isText = false;
    static RemoteDefault integer(std::string key, std::int32_t v) { return {std::move(key), std::to_string(v), false}; }
    static RemoteDefault string(std::string key, std::string v) { return {std::move(key), std::move(v), true}; }
};

enum class FetchStatus { Success, Failure, Cancelled, Incomplete };

struct RemoteConfigSettings {
    std::uint64_t fetchTimeoutMs = 0;          // 0: no limit
    std::uint64_t minimumFetchIntervalMs = 0;  // the local service always reads its file
};

class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;
    virtual void setDefaults(std::vector<RemoteDefault> defaults, std::function<void()> done) = 0;
    // Asks the server for its values, accepting cached ones up to `cacheSeconds` old.
    virtual void fetch(double cacheSeconds, std::function<void(FetchStatus)> done) = 0;
    // Makes the last fetched values current; `done` gets whether anything changed.
    virtual void activate(std::function<void(bool)> done) = 0;
    // The last activated server value, else the registered default, else an empty static value.
    virtual RemoteConfigValue getValue(std::string_view key) const = 0;
    virtual void setSettings(RemoteConfigSettings settings) = 0;
};

} // namespace platform
