/*
 * Pop-up names and the language flag live in one function-local record that lasts the whole run,
 * while banner requests go straight to the ad service.
 */
#include "board/BoardStandIns.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace {

BoardStandIns::Record& state() {
    static BoardStandIns::Record r;
    // Initialised once, so the reset hook is registered on first use only; it empties the record
    // in place, leaving references from record() usable.
    static const bool hooked = [] {
        platform::World::addResetHook("BoardStandIns", [] { r = {}; });
        return true;
    }();
    (void)hooked;
    return r;
}

} // namespace

BoardStandIns::Record& BoardStandIns::record() { return state(); }

void BoardStandIns::DisplayBanner() { platform::Services::ads().displayBanner(); }
void BoardStandIns::HideBanner() { platform::Services::ads().hideBanner(); }

void BoardStandIns::ShowPopup(const std::string& name) {
    state().popups.push_back(name);
    platform::log().info("pop-up requested: " + name);
}

bool BoardStandIns::IsJapanese() { return state().japanese; }
