// The install-attribution service: connect (with or without opt-in) for an API key,
// and send named events. The key is a setting and is never written to a log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AttributionService {
  public:
    virtual ~AttributionService() = default;
    virtual void optIn() = 0;
    virtual void connect(std::string_view apiKey) = 0;
    virtual void sendEvent(std::string_view name) = 0;
};

// Records connections and events (tests; and the default until a file back end is installed).
class RecordingAttribution : public AttributionService {
  public:
    void optIn() override { ++optIns_; }
    void connect(std::string_view) override { ++connects_; }
    void sendEvent(std::string_view name) override { events_.emplace_back(name); }
    int optIns() const { return optIns_; }
    int connects() const { return connects_; }
    const std::vector<std::string>& events() const { return events_; }

  private:
    int optIns_ = 0, connects_ = 0;
    std::vector<std::string> events_;
};

} // namespace platform
