/*
 * Keeps one process-wide callback through which the services open the no-video pop-up without
 * including the game controller.
 */
#include "services/ServicesGameLink.h"

#include "platform/services/Services.h"

namespace {
// A function-local static is built on first use, so connecting works even during static
// initialisation.
std::function<void()>& noVideo() {
    static std::function<void()> f;
    return f;
}
} // namespace

void ServicesGameLink::showNoVideo() {
    if (noVideo()) noVideo()();
    else platform::Services::log().warning("no-video pop-up asked for, but no game controller shows it");
}

// Replaces any earlier callback; an empty function disconnects it.
void ServicesGameLink::connectNoVideo(std::function<void()> showNoVideo) { noVideo() = std::move(showNoVideo); }

bool ServicesGameLink::noVideoConnected() { return bool(noVideo()); }

void ServicesGameLink::reset() { noVideo() = nullptr; }
