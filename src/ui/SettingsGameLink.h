// What the settings screen asks of the game controller: reload after a reset, mark
// levels solved, the catalogue's size and the how-to-play screen. The controller
// connects each one when it is created; until then a request only writes a warning
// to the log (the level count falls back to the controller's catalogue). The
// connections are dropped when the world goes.
#pragma once

#include <functional>

class SettingsGameLink {
  public:
    SettingsGameLink() = delete;

    // --- Requests (the settings screen) ---
    static void reloadGame();                     // TavoroGame::Init()
    static void clearAllStage();                  // TavoroGame::clearAllStage()
    static void clearToTheStage(int n);           // TavoroGame::clearToTheStage(n)
    static int levelCount();                      // TavoroGame::GetLevelCount()
    static void loadTutorial(bool fromFirstOpen); // TavoroGame::LoadTutorial(fromFirstOpen)

    // --- Connections (the controller) ---
    static void connectReloadGame(std::function<void()> fn);
    static void connectClearAllStage(std::function<void()> fn);
    static void connectClearToTheStage(std::function<void(int)> fn);
    static void connectLevelCount(std::function<int()> fn);
    static void connectLoadTutorial(std::function<void(bool)> fn);
    static void reset(); // drops every connection
};
