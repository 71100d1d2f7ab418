// The recording back ends that every test of the built game puts behind the services:
// analytics, attribution, push messaging (when asked), vibration, and the simulated ad
// network answering at once. Install it first thing in a fixture's SetUp and keep the
// pointers to assert on what was sent; its destructor puts the services back to none.
//
//     testsupport::RecordingServices services;
//     void SetUp() override { services.install(h, {.messaging = true}); }
//
// This folder holds headers only, so it builds no test program of its own.
#pragma once

#include "platform/engine/Harness.h"
#include "platform/services/Attribution.h"
#include "platform/services/LocalMessaging.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/Vibration.h"
#include "services/ServicesGameLink.h"

#include <memory>

namespace testsupport {

struct RecordingServices {
    struct Options {
        bool attribution = true; // a recording attribution service
        bool messaging = false;  // a local push-messaging service
    };

    platform::RecordingAnalytics* analytics = nullptr;
    platform::RecordingAttribution* attribution = nullptr;
    platform::LocalMessaging* messaging = nullptr;
    platform::RecordingVibration* vibration = nullptr;
    platform::SimulatedAdNetwork* network = nullptr;

    // Resets the services and the game's links to them, then installs the recorders.
    void install(platform::HeadlessWorld& h, Options o) {
        platform::Services::reset();
        ServicesGameLink::reset();
        platform::Services::settings().adAppKey = "1a2b3c4d"; // a well-formed test key
        auto a = std::make_unique<platform::RecordingAnalytics>();
        analytics = a.get();
        platform::Services::install(std::move(a));
        if (o.attribution) {
            auto at = std::make_unique<platform::RecordingAttribution>();
            attribution = at.get();
            platform::Services::install(std::move(at));
        }
        if (o.messaging) {
            auto m = std::make_unique<platform::LocalMessaging>(h->mainThread(), 1);
            messaging = m.get();
            platform::Services::install(std::move(m));
        }
        auto v = std::make_unique<platform::RecordingVibration>();
        vibration = v.get();
        platform::Services::install(std::move(v));
        platform::AdSimulationSettings ads;
        ads.instant = true;
        auto n = std::make_unique<platform::SimulatedAdNetwork>(h->log(), ads);
        network = n.get();
        platform::Services::install(std::move(n));
    }
    void install(platform::HeadlessWorld& h) { install(h, Options{}); }

    ~RecordingServices() {
        ServicesGameLink::reset();
        platform::Services::reset();
    }
};

} // namespace testsupport
