// The desktop's choice of back ends (kept apart from Services.cpp: it needs the
// engine's World, and the remote-config worker thread the browser build has not).
#include "platform/engine/World.h"
#include "platform/services/LocalRemoteConfig.h"
#include "platform/services/Services.h"

namespace platform {

void installDesktopServices(World& world) {
    auto& s = Services::settings();
    if (s.dataDir.empty()) s.dataDir = world.dataDir(); // where the values file is looked for
    installLocalServices(world, std::make_unique<LocalRemoteConfig>(s.remoteConfigPath(), s.remoteConfigFailure));
}

} // namespace platform
