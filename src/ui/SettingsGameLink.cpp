/*
 * Keeps one process-wide set of callbacks and forwards each settings request to its own, so the
 * settings screen needs no pointer to the controller. Connecting again replaces the earlier
 * callback of that kind.
 */
#include "ui/SettingsGameLink.h"

#include "game/TavoroGame.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"

#include <string>

namespace {
struct Links {
    std::function<void()> reload, clearAll;
    std::function<void(int)> clearTo;
    std::function<int()> count;
    std::function<void(bool)> tutorial;
};
// Built on first use, so a caller running during static initialisation still finds it constructed.
Links& links() {
    static Links l;
    return l;
}
void unconnected(const char* what) {
    platform::Services::log().warning(std::string("settings asked for ") + what +
                                      ", but no game controller does it");
}
// The constant exists for its initialiser, which registers the hook during static initialisation.
// Without the hook, callbacks would stay connected after the world they were made for.
const bool kResetHooked = [] {
    platform::World::addResetHook("SettingsGameLink", [] { SettingsGameLink::reset(); });
    return true;
}();
} // namespace

void SettingsGameLink::reloadGame() {
    if (links().reload)
        links().reload();
    else
        unconnected("TavoroGame::Init");
}
void SettingsGameLink::clearAllStage() {
    if (links().clearAll)
        links().clearAll();
    else
        unconnected("TavoroGame::clearAllStage");
}
void SettingsGameLink::clearToTheStage(int n) {
    if (links().clearTo)
        links().clearTo(n);
    else
        unconnected("TavoroGame::clearToTheStage");
}
// Unlike the other requests this one logs nothing when unconnected; with no controller either, the
// count is 0.
int SettingsGameLink::levelCount() {
    if (links().count) return links().count();
    return TavoroGame::instance ? int(TavoroGame::instance->levels.size()) : 0;
}
void SettingsGameLink::loadTutorial(bool fromFirstOpen) {
    if (links().tutorial)
        links().tutorial(fromFirstOpen);
    else
        unconnected("TavoroGame::LoadTutorial");
}

void SettingsGameLink::connectReloadGame(std::function<void()> fn) {
    links().reload = std::move(fn);
}
void SettingsGameLink::connectClearAllStage(std::function<void()> fn) {
    links().clearAll = std::move(fn);
}
void SettingsGameLink::connectClearToTheStage(std::function<void(int)> fn) {
    links().clearTo = std::move(fn);
}
void SettingsGameLink::connectLevelCount(std::function<int()> fn) {
    links().count = std::move(fn);
}
void SettingsGameLink::connectLoadTutorial(std::function<void(bool)> fn) {
    links().tutorial = std::move(fn);
}
// Assigning a fresh Links empties all the callbacks together, including any member added to the
// struct later.
void SettingsGameLink::reset() {
    links() = Links{};
}
