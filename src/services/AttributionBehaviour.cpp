#include "services/AttributionBehaviour.h"

#include "platform/services/Services.h"

AttributionBehaviour::AttributionBehaviour() : apiKey(platform::Services::settings().attributionApiKey) {}

std::string AttributionBehaviour::AdvertisingIdLine(const std::string& id, bool trackingEnabled,
                                                    const std::string& error) {
    return "advertisingId " + id + " " + (trackingEnabled ? "True" : "False") + " " + error;
}

void AttributionBehaviour::start() {
    // The answer may come later and from another thread; it only writes a log line,
    // and the log is safe from any thread.
    platform::Log* log = &platform::Services::log();
    platform::Services::tracking().requestAdvertisingIdentifier(
        [log](const std::string& id, bool enabled, const std::string& error) {
            log->info(AdvertisingIdLine(id, enabled, error));
        });
    Connect();
}

void AttributionBehaviour::onApplicationPause(bool paused) {
    if (!paused) Connect();
}

void AttributionBehaviour::Connect() {
    auto& service = platform::Services::attribution();
    service.optIn();
    service.connect(apiKey);
}
