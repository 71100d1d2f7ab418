// The back ends both builds share (kept apart from Services.cpp: it needs the
// engine's World). Only the remote configuration differs between them.
#include "platform/engine/World.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/JsonLinesAttribution.h"
#include "platform/services/LocalMessaging.h"
#include "platform/services/LocalReview.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace platform {

void installLocalServices(World& world, std::unique_ptr<RemoteConfigService> remoteConfig) {
    auto& s = Services::settings();
    if (s.dataDir.empty()) s.dataDir = world.dataDir();
    // a debug build is a development run: its events stay in the local log
    if (kDebugBuild) s.devRun = true;
    Services::bind(&world.log(), &world.mainThread());
    auto utcNow = [&world] { return world.utcNow(); };
    if (!s.dataDir.empty()) {
        Services::install(std::make_unique<JsonLinesAnalytics>(s.dataDir, utcNow));
        Services::install(std::make_unique<JsonLinesAttribution>(s.dataDir, utcNow));
    }
    Services::install(std::move(remoteConfig));
    Services::install(std::make_unique<LocalMessaging>(world.mainThread(), world.random().nextU64()));
    Services::install(std::make_unique<LocalReview>(world.log()));
    Services::install(std::make_unique<SimulatedAdNetwork>(world.log(), s.ads));
    world.system<SimulatedAdClock>();
    Services::install(std::make_unique<LocalVibration>(world.log()));
    Services::install(std::make_unique<LocalTrackingAuthorization>());
    World::addResetHook("platform::Services", [] { Services::reset(); });
}

} // namespace platform
