/*
 * Hands out the game's services from one hub that lives for the whole run. Each getter fills its
 * slot on first use and returns a reference to what the slot holds, so that reference is good
 * until install() replaces the service or reset() drops it. The log and the queue are worked out
 * again at each call, but a back end made here is given the ones in force at that moment. So
 * bindings and settings belong before the first use of a service.
 */
#include "platform/services/Services.h"

#include "platform/engine/World.h"

#include "platform/services/LocalMessaging.h"
#ifdef __EMSCRIPTEN__
#include "platform/services/FetchedRemoteConfig.h" // the browser has no worker thread
#else
#include "platform/services/LocalRemoteConfig.h"
#endif
#include "platform/services/LocalReview.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace platform {

namespace {

// Owns the services through the unique_ptrs. The raw log and queue pointers are borrowed, and null
// means nothing is bound.
struct Hub {
    ServiceSettings settings;
    Log ownLog;
    MainThreadQueue ownQueue;
    Log* log = nullptr;
    MainThreadQueue* queue = nullptr;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<MessagingService> messaging;
    std::unique_ptr<ReviewService> review;
    std::unique_ptr<AdMediationService> ads;
    std::unique_ptr<VibrationService> vibration;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<TrackingAuthorizationService> tracking;
    // last: its worker may still post to the queues above while it stops
    std::unique_ptr<RemoteConfigService> remoteConfig;

    Hub() { ownLog.setEcho(false); }
    // Runs before the destructors of the members, so the worker stops while the rest of the hub is
    // still whole.
    ~Hub() { remoteConfig.reset(); }
};

Hub& hub() {
    static Hub h;
    return h;
}

} // namespace

AnalyticsService& Services::analytics() {
    auto& h = hub();
    if (!h.analytics) h.analytics = std::make_unique<RecordingAnalytics>();
    return *h.analytics;
}

RemoteConfigService& Services::remoteConfig() {
    auto& h = hub();
#ifdef __EMSCRIPTEN__
    // Nothing installed: no server to ask, every fetch fails.
    if (!h.remoteConfig)
        h.remoteConfig = std::make_unique<FetchedRemoteConfig>(
            mainThread(), [](FetchedRemoteConfig::Answer answer) { answer(std::nullopt, "no remote configuration"); });
#else
    if (!h.remoteConfig)
        h.remoteConfig = std::make_unique<LocalRemoteConfig>(h.settings.remoteConfigPath(), h.settings.remoteConfigFailure);
#endif
    return *h.remoteConfig;
}

MessagingService& Services::messaging() {
    auto& h = hub();
    if (!h.messaging) h.messaging = std::make_unique<LocalMessaging>(mainThread(), 1);
    return *h.messaging;
}

ReviewService& Services::review() {
    auto& h = hub();
    if (!h.review) h.review = std::make_unique<LocalReview>(log());
    return *h.review;
}

AdMediationService& Services::ads() {
    auto& h = hub();
    // The network takes its settings by value: a later change to Services::settings().ads does not
    // reach a network already made.
    if (!h.ads) h.ads = std::make_unique<SimulatedAdNetwork>(log(), h.settings.ads);
    return *h.ads;
}

// May return null. The ad layer and the ad clock ask here every frame, which must not bring a
// network into being.
AdMediationService* Services::installedAds() { return hub().ads.get(); }

VibrationService& Services::vibration() {
    auto& h = hub();
    if (!h.vibration) h.vibration = std::make_unique<RecordingVibration>();
    return *h.vibration;
}

AttributionService& Services::attribution() {
    auto& h = hub();
    if (!h.attribution) h.attribution = std::make_unique<RecordingAttribution>();
    return *h.attribution;
}

TrackingAuthorizationService& Services::tracking() {
    auto& h = hub();
    if (!h.tracking) h.tracking = std::make_unique<LocalTrackingAuthorization>();
    return *h.tracking;
}

// Replacing a service destroys the old one, so references to it from the getter die here.
// Installing null empties the slot, and the next getter call makes the default again.
void Services::install(std::unique_ptr<AnalyticsService> s) { hub().analytics = std::move(s); }
void Services::install(std::unique_ptr<RemoteConfigService> s) { hub().remoteConfig = std::move(s); }
void Services::install(std::unique_ptr<MessagingService> s) { hub().messaging = std::move(s); }
void Services::install(std::unique_ptr<ReviewService> s) { hub().review = std::move(s); }
void Services::install(std::unique_ptr<AdMediationService> s) { hub().ads = std::move(s); }
void Services::install(std::unique_ptr<VibrationService> s) { hub().vibration = std::move(s); }
void Services::install(std::unique_ptr<AttributionService> s) { hub().attribution = std::move(s); }
void Services::install(std::unique_ptr<TrackingAuthorizationService> s) { hub().tracking = std::move(s); }

ServiceSettings& Services::settings() { return hub().settings; }

Log& Services::log() {
    auto& h = hub();
    if (h.log) return *h.log;
    if (World* w = World::current()) return w->log();
    return h.ownLog;
}

MainThreadQueue& Services::mainThread() {
    auto& h = hub();
    if (h.queue) return *h.queue;
    if (World* w = World::current()) return w->mainThread();
    return h.ownQueue;
}

// Both pointers are overwritten: bind(&log, nullptr) binds the log and unbinds the queue. What is
// bound must outlive the binding.
void Services::bind(Log* log, MainThreadQueue* mainThread) {
    hub().log = log;
    hub().queue = mainThread;
}

void Services::reset() {
    auto& h = hub();
    h.remoteConfig.reset();   // first: stops its worker before anything it could touch goes
    h.analytics.reset();
    h.messaging.reset();
    h.review.reset();
    h.ads.reset();
    h.vibration.reset();
    h.attribution.reset();
    h.tracking.reset();
    // Unbound only after the services are gone, so a destructor that asks for log() still gets the
    // bound one.
    h.log = nullptr;
    h.queue = nullptr;
    // Assigned in place, so a reference from settings() stays valid and now reads the defaults.
    h.settings = ServiceSettings{};
    h.ownLog.clear();
    while (h.ownQueue.pending()) h.ownQueue.drain();
}

} // namespace platform
