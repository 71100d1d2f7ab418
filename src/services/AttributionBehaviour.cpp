#include "services/AttributionBehaviour.h"

#include "platform/engine/Weak.h"
#include "platform/services/Services.h"

AttributionBehaviour::AttributionBehaviour() : apiKey(platform::Services::settings().attributionApiKey) {}

std::string AttributionBehaviour::AdvertisingIdLine(const std::string& id, bool trackingEnabled,
                                                    const std::string& error) {
    return "advertisingId " + id + " " + (trackingEnabled ? "True" : "False") + " " + error;
}

void AttributionBehaviour::start() {
    // The answer may come later; one that finds this component gone is dropped
    // rather than written into the log of a world that no longer exists.
    platform::Weak<AttributionBehaviour> self(this);
    platform::Services::tracking().requestAdvertisingIdentifier(
        [self](const std::string& id, bool enabled, const std::string& error) {
            if (self) platform::Services::log().info(AdvertisingIdLine(id, enabled, error));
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
