#include "GameSetup.h"

#include "platform/ui/EventSystem.h"

#include "StartScreen.h"

#include "game/TavoroGame.h"
#include "save/TavoroSaveManager.h"
#include "scene/BoardView.h"
#include "scene/GameView.h"
#include "ui/LanguageDictionary.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/views/BackHandler.h"

#include <cstdio>
#include <cstdlib>

using namespace platform;

bool wantsJapanese(const LaunchOptions& options) {
    // the same choice as the word table's, so the first screen and the texts agree
    return LanguageDictionary::ChooseJapanese(options.lang, [](const char* name) { return std::getenv(name); });
}

namespace {
// Only one running game writes the save file: a second copy says so and stops.
bool singleCopy(std::string* error) {
    const SaveLoadReport& report = TavoroSaveManager::LoadReport();
    if (report.alreadyRunning) {
        if (error) *error = "the game is already running (another copy holds its data folder); close it first";
        return false;
    }
    if (report.needsNotice()) std::fprintf(stderr, "tavoro: %s\n", report.reason.c_str());
    return true;
}
} // namespace

std::string saveNotice() {
    const SaveLoadReport& report = TavoroSaveManager::LoadReport();
    if (!report.needsNotice() || report.alreadyRunning) return {};
    std::string text;
    if (report.lockUnavailable || report.tooLarge) text = "Your progress will not be saved in this run.\n\n";
    else if (report.unreadable) text = "The save file could not be read, so a new game was started.\n\n";
    else if (report.repaired) text = "Parts of the save file were damaged and have been left out.\n\n";
    text += report.reason;
    if (!report.keptAs.empty()) text += "\n\nThe original file is kept as " + report.keptAs;
    return text;
}

bool buildFirstScreen(const LaunchOptions& options, World& world, std::string* error) {
    if (options.level) {
        // The board alone runs no start-up, so the save record is read here.
        TavoroSaveManager::Init();
        if (!singleCopy(error)) return false;
        scene::buildBoardView(world);
        return scene::openLevel(world, *options.level, error);
    }
    scene::GameScene game = scene::buildGame(world, scene::GameOptions::forThisRun());
    if (!singleCopy(error)) return false;
    // The start-up reads the catalogue in its first frames; a malformed one stops the
    // game with its message instead of running on half a catalogue.
    for (int i = 0; i < 30 && game.game && game.game->levels.empty() && !game.game->catalogueError(); ++i)
        world.advance(1.0 / 60);
    if (game.game && game.game->catalogueError()) {
        if (error) *error = game.game->catalogueError()->message;
        return false;
    }
    return true;
}

void goBack(World& world) {
    sendBack(world);
}

void sendKey(World& world, const KeyEvent& key) {
    // Under a full-screen ad only its close button can be reached, as with taps.
    EventSystem::of(world).queueKey(key);
}
