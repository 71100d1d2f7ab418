// Connects the install-attribution service with opt-in before its first frame and
// again on every resume, and writes the device's advertising identifier to the local
// log. Its key defaults to the "attribution_api_key" setting and is never logged.
#pragma once

#include "platform/engine/Component.h"
#include "platform/render/ApplicationPause.h"

#include <string>

class AttributionBehaviour : public platform::Component, public platform::ApplicationPauseHandler {
  public:
    AttributionBehaviour();

    std::string apiKey; // the setting's key unless the game's data gives another

    void start() override;                         // asks for the identifier, then Connect()
    void onApplicationPause(bool paused) override; // a resume connects again; a pause does nothing
    void Connect();                                // opt in, then connect for apiKey

    // "advertisingId " + id + " " + "True"/"False" + " " + error: the identifier's log line.
    static std::string AdvertisingIdLine(const std::string& id, bool trackingEnabled,
                                         const std::string& error);
};
