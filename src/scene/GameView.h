// The whole game in a world, as the game's data builds it: the controller (which
// runs the start-up on the first frame), the ad manager, the navigation graph "Graph"
// with its screens, the board view with its coin pieces and clear-screen pieces (the
// next button, the level's name, the life recovery, the artwork reward, the restart
// button), the guided first puzzle's bars, pointers and skip button (TutorialView), the
// level select, the settings and the game flow's pop-ups.
//
//     scene::GameScene game = scene::buildGame(world);
//     world.advance(1.0 / 60);                  // the start-up runs before the first frame
//     if (game.game->catalogueError()) { report(game.game->catalogueError()->message); exit(1); }
//
// Graph nodes: "Game" (the board), "Museum", "LevelSelect" (the menu), "Setting1"
// (settings from the menu), "Setting2" (settings from the board), "Tutorial" (the practice
// boards' screen, from the settings) and "Practice1" .. "Practice3". A later start opens
// the museum.
#pragma once

#include "platform/engine/World.h"
#include "scene/MenuView.h"
#include "scene/MuseumView.h"
#include "scene/PracticeView.h"
#include "scene/SettingsView.h"
#include "scene/TutorialView.h"

class AdManager;
class CoinSystem;
class RestartButton;
class TavoroField;
class TavoroGame;
namespace platform {
class Graph;
class SimulatedAdLayer;
class Text;
class View;
} // namespace platform

namespace scene {

// The screen names the views report when they are shown.
inline constexpr const char* kScreenLevelSelect = "LevelSelect";
inline constexpr const char* kScreenSetting = "Setting";
inline constexpr const char* kScreenMuseum = "MuseumScreen";
inline constexpr const char* kScreenHowToPlay = "HowToPlay";

// A debug build (made without NDEBUG): it shows the developer tools like a development run.
#ifdef NDEBUG
inline constexpr bool kDebugBuild = false;
#else
inline constexpr bool kDebugBuild = true;
#endif

struct GameOptions {
    bool developerControls = false; // the settings' developer tools
    // This run's options: the developer tools in a development run (--dev-run, the
    // services' devRun setting) or a debug build, and nowhere else.
    static GameOptions forThisRun();
};

// Everything the app and tests reach in the built game.
struct GameScene {
    TavoroGame* game = nullptr;
    TavoroField* field = nullptr;
    CoinSystem* coins = nullptr;
    AdManager* ads = nullptr;
    platform::SimulatedAdLayer* adLayer = nullptr; // the banner, videos and interstitials on screen
    platform::Graph* graph = nullptr;
    platform::View* gameView = nullptr;
    MenuView menu;
    MuseumScene museum;
    SettingsView settings;
    TutorialView tutorial;  // the guided first puzzle on the board
    PracticeScene practice; // the how-to-play screen and its practice boards
    platform::Button* nextButton = nullptr;    // the clear screen's next level
    platform::Button* restartButton = nullptr; // the board's restart
    RestartButton* restart = nullptr;
    platform::Button* menuButton = nullptr; // the board's way back to the level select
    platform::GameObject* heartKaihuku = nullptr;
    platform::GameObject* rewardEffect = nullptr; // the artwork reward animation
    platform::Text* clearTitle = nullptr;
};

// Builds the whole game once per world. The controller is created first, so the save
// record and the word table exist before the screens read them.
GameScene buildGame(platform::World& world, const GameOptions& options = {});

} // namespace scene
