// The desktop's service settings (the browser build has no settings file or
// environment: its page chooses; see web/WebMain.cpp).
#include "GameSetup.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace platform;

bool applySettings(const LaunchOptions& options, World& world, std::string* error) {
    ServiceSettings& s = Services::settings();
    s.dataDir = world.dataDir();
    // "name = value" lines; '#' starts a comment.
    auto file = world.dataDir() / "settings.txt";
    if (std::ifstream in(file, std::ios::binary); in) {
        std::stringstream text;
        text << in.rdbuf();
        if (auto bad = applyServiceSettingsText(s, text.str(), file.string())) {
            if (error) *error = *bad;
            return false;
        }
    }
    applyServiceEnvironment(s, [](const char* name) { return std::getenv(name); });
    if (!options.lang.empty()) s.language = options.lang;
    if (options.remoteConfig) s.remoteConfigFile = *options.remoteConfig;
    if (options.devRun) s.devRun = true;
    installDesktopServices(world);
    return true;
}

