// Where the game finds its outside services. The app installs the desktop back ends
// (installDesktopServices), tests install recording ones; a service that nobody
// installed is made on first use with a harmless in-memory back end. The log and
// the main-thread queue are the bound ones, else the current world's, else the hub's own.
// reset() drops everything (and stops service threads) so each world starts clean.
#pragma once

#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/Messaging.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/Review.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/TrackingAuthorization.h"
#include "platform/services/Vibration.h"

#include <memory>

namespace platform {

class World;

class Services {
  public:
    // --- The services ---
    static AnalyticsService& analytics();
    static RemoteConfigService& remoteConfig();
    static MessagingService& messaging();
    static ReviewService& review();
    static AdMediationService& ads();
    static VibrationService& vibration();
    static AttributionService& attribution();
    static TrackingAuthorizationService& tracking();
    static AdMediationService* installedAds();          // the ad network if one exists; never makes one

    // --- Installing back ends (main thread, before the game uses them) ---
    static void install(std::unique_ptr<AnalyticsService> s);
    static void install(std::unique_ptr<RemoteConfigService> s);
    static void install(std::unique_ptr<MessagingService> s);
    static void install(std::unique_ptr<ReviewService> s);
    static void install(std::unique_ptr<AdMediationService> s);
    static void install(std::unique_ptr<VibrationService> s);
    static void install(std::unique_ptr<AttributionService> s);
    static void install(std::unique_ptr<TrackingAuthorizationService> s);

    // --- Context ---
    static ServiceSettings& settings();
    static Log& log();                                  // bound, else the current world's, else own
    static MainThreadQueue& mainThread();               // bound, else the current world's, else own
    static void bind(Log* log, MainThreadQueue* mainThread);

    // Drops every service and binding; the settings go back to their defaults.
    static void reset();
};

// The desktop back ends for `world`, from Services::settings(): analytics.jsonl and
// attribution.jsonl in the data folder, the remote-config file read on a worker
// thread, the simulated ad network, local messaging and review prompt. Binds the
// world's log and queue, and resets the hub when the world goes. In a debug build
// it also marks the run as a development run.
void installDesktopServices(World& world);
// The same back ends with `remoteConfig` as the remote configuration (the browser
// build's reads its values without a thread).
void installLocalServices(World& world, std::unique_ptr<RemoteConfigService> remoteConfig);

} // namespace platform
