#include "GameSetup.h"

#include "StartScreen.h"

#include "scene/BoardView.h"
#include "ui/LanguageDictionary.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/views/Graph.h"
#include "platform/views/PopupManager.h"

#include <cstdlib>
#include <fstream>

using namespace platform;

bool wantsJapanese(const LaunchOptions& options) {
    // the same choice as the word table's, so the first screen and the texts agree
    return LanguageDictionary::ChooseJapanese(options.lang, [](const char* name) { return std::getenv(name); });
}

bool applySettings(const LaunchOptions& options, World& world, std::string* error) {
    ServiceSettings& s = Services::settings();
    s.dataDir = world.dataDir();
    // "name = value" lines; '#' starts a comment.
    auto file = world.dataDir() / "settings.txt";
    if (std::ifstream in(file); in) {
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            auto eq = line.find('=');
            auto trim = [](std::string t) {
                auto b = t.find_first_not_of(" \t\r"), e = t.find_last_not_of(" \t\r");
                return b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
            };
            if (trim(line).empty()) continue;
            if (eq == std::string::npos) {
                if (error) *error = file.string() + ":" + std::to_string(n) + ": expected name = value";
                return false;
            }
            if (auto bad = applyServiceSetting(s, trim(line.substr(0, eq)), trim(line.substr(eq + 1)))) {
                if (error) *error = file.string() + ":" + std::to_string(n) + ": " + *bad;
                return false;
            }
        }
    }
    applyServiceEnvironment(s, [](const char* name) { return std::getenv(name); });
    if (!options.lang.empty()) s.language = options.lang;
    if (options.remoteConfig) s.remoteConfigFile = *options.remoteConfig;
    if (options.devRun) s.devRun = true;
    installDesktopServices(world);
    return true;
}

bool buildFirstScreen(const LaunchOptions& options, World& world, std::string* error) {
    if (options.level) {
        scene::buildBoardView(world);
        return scene::openLevel(world, *options.level, error);
    }
    buildStartScreen(world, wantsJapanese(options));
    return true;
}

void goBack(World& world) {
    if (auto* popups = world.findSystem<PopupManager>())
        if (Popup* p = popups->current()) {
            popups->hide(*p);
            return;
        }
    if (Graph* g = Graph::find(world)) g->back();
}
