/*
 * Hands the API key and named events to the attribution service, and runs the attribution and ad
 * set-up again once the tracking authorization request is done. Connect and SendEvent both go
 * through key(), which fills apiKey on first use and warns when it is empty. Solve counts become
 * event names in SolvedMilestoneEvent, which SendSolvedMilestone then sends.
 */
#include "services/AttributionManager.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "save/TavoroSaveManager.h"
#include "services/AdManager.h"

#include <algorithm>
#include <array>
#include <cstdio>

std::string AttributionManager::apiKey;
bool AttributionManager::keyLoaded = false;

namespace {
bool keyWarned = false; // the missing key is said once per world

// Runs during static initialisation to register the hook. Each world reset then reads the key from
// the settings again and lets the missing-key warning appear once more.
const bool kResetHooked = [] {
    platform::World::addResetHook("AttributionManager", [] {
        AttributionManager::apiKey.clear();
        AttributionManager::ReloadApiKey();
        keyWarned = false;
    });
    return true;
}();
} // namespace

void AttributionManager::ReloadApiKey() {
    apiKey = platform::Services::settings().attributionApiKey;
    keyLoaded = true;
}

const std::string& AttributionManager::key() {
    // A flag, not an empty apiKey, marks the first use, so a missing key is not looked up again on
    // every call.
    if (!keyLoaded) ReloadApiKey();
    if (apiKey.empty()) {
        // The service still gets the call, so its own record shows the missing key.
        if (!keyWarned) platform::Services::log().warning("attribution API key is not set");
        keyWarned = true;
    }
    return apiKey;
}

void AttributionManager::Init() {
    Connect();
}

void AttributionManager::Connect() {
    platform::Services::attribution().connect(key());
}

void AttributionManager::SendEvent(const std::string& name) {
    // Called for its side effects: it loads the key and warns when there is none, although
    // sendEvent takes no key.
    key();
    platform::Services::attribution().sendEvent(name);
}

// The count decides whether there is an event, the stage only names it: the 10th solve, made on
// stage 7, gives "solved_007"; the 11th gives nullopt.
std::optional<std::string> AttributionManager::SolvedMilestoneEvent(int solvedCount, int stageNo) {
    static constexpr std::array<int, 16> kMilestones{1,  5,  10, 20,  30,  40,  50,  60,
                                                     70, 80, 90, 100, 200, 300, 400, 500};
    if (std::find(kMilestones.begin(), kMilestones.end(), solvedCount) == kMilestones.end())
        return std::nullopt;
    char suffix[16];
    // Three digits are a minimum width, so stage 1234 stays whole; the buffer holds any 32-bit
    // int.
    std::snprintf(suffix, sizeof suffix, "%03d", stageNo);
    return std::string("solved_") + suffix;
}

bool AttributionManager::SendSolvedMilestone(int solvedCount, int stageNo) {
    auto name = SolvedMilestoneEvent(solvedCount, stageNo);
    if (!name) return false;
    SendEvent(*name);
    return true;
}

std::optional<std::string> AttributionManager::AuthorizationStatusLine(int status) {
    static constexpr const char* kNames[] = {"NOT_DETERMINED", "RESTRICTED", "DENIED", "AUTHORIZED"};
    if (status < 0 || status > 3) return std::nullopt;
    return std::string("AuthorizationStatus: ") + kNames[status];
}

void AttributionManager::OnAuthorizationRequestDone(int status) {
    auto& log = platform::Services::log();
    // A status outside 0 to 3 only loses its log line; the steps below run for every status.
    if (auto line = AuthorizationStatusLine(status)) log.info(*line);
    Init();
    if (AdManager::instance) AdManager::instance->Init();
    auto& tracking = platform::Services::tracking();
    tracking.updateConversionValue(TavoroSaveManager::SaveData().open_count);
    log.info("IDFA: " + tracking.advertisingIdentifier());
}
