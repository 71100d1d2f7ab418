// The game controller: one per run, reached through TavoroGame::instance. It owns
// the level lists, the level menu, the level on the board and its life count with
// the three icons, and switches between the screens of the navigation graph "Graph".
//
// Creation (awake) brings up the event log, the save record (counting the start) and
// the word table; start-up (before its first frame) brings up attribution and ads,
// reads the catalogues, builds the menu and opens the first screen. A controller made
// for a bare board (scene::buildBoardView) has runStartUp off and does neither.
//
// Files: TavoroGame.cpp (creation, start-up, catalogue), TavoroGameMenu.cpp (menu,
// opening levels, solves, random mode), TavoroGameLives.cpp (lives and game over).
#pragma once

#include "board/LevelCatalogue.h"
#include "board/TavoroLevel.h"
#include "platform/engine/Component.h"
#include "platform/render/ApplicationPause.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class ScrollView;
class Text;
class View;
struct Template;
} // namespace platform
class AdManager;
class BoinBoin;
class Heart;
class TavoroField;
class TavoroMenuItem;

class TavoroGame : public platform::Component, public platform::ApplicationPauseHandler {
  public:
    static constexpr int DefaultHeartNum = 3;
    static TavoroGame* instance;      // the controller of the running world; nullptr when none
    static bool AnalyticsInitialized; // start-up goes on only while it is set (always, in practice)

    // --- Game data ---
    bool runStartUp = false;                      // set by the whole game's build before the object wakes
    TavoroField* field = nullptr;                 // the board
    std::vector<Heart*> heartList;                // the three life icons, in order
    platform::GameObject* heartKaihuku = nullptr; // the life-recovery object ("ClearImage")
    platform::ScrollView* scrollRect = nullptr;   // the level menu's scroll view
    platform::GameObject* menuItemPool = nullptr; // parent of the menu entries
    const platform::Template* menuItemTemplate = nullptr;
    platform::View* topView = nullptr;      // the level select
    platform::View* gameView = nullptr;     // the board
    platform::View* settingView = nullptr;  // the settings
    platform::View* tutorialview = nullptr; // the practice boards
    platform::View* museumView = nullptr;   // the museum
    platform::Text* clearTitle = nullptr;   // the current level's name
    AdManager* adManager = nullptr;         // handed to its Init at start-up
    std::string appVersion = "1.0.0";       // the "install_version" user property

    // --- State ---
    std::vector<TavoroLevel> levels;       // the main catalogue "levels"
    std::vector<TavoroLevel> levels_bonus; // "levels_bonus" (loaded, served by nothing)
    std::vector<platform::GameObject*> menuItemObjects;
    std::vector<TavoroMenuItem*> menuItems; // index-aligned; the last is the random entry
    std::vector<BoinBoin*> menuItemBoins;
    std::vector<platform::GameObject*> menuItemObjectsRt;
    int openingPos = 0; // menu index around which the menu is refreshed and scrolled
    bool isFirstMenuLoad = true;
    bool isRandomMode = false;                    // the current level was served by random mode
    int heartCount = DefaultHeartNum;             // lives left, 0 to 3
    bool showingDialog = false;                   // the out-of-lives pop-up is scheduled
    bool initializing = true;                     // still starting up
    const TavoroLevel* currentLevel = nullptr;    // the level on the board (a copy the controller keeps)
    std::optional<TavoroLevel> tutorialFromLevel; // where how-to-play returns to
    bool tutorialFromClear = false;               // how-to-play was opened from a solved board

    TavoroGame();
    ~TavoroGame() override;
    void awake() override; // creation
    void start() override; // start-up
    void onDestroy() override;

    // --- Start-up (TavoroGame.cpp) ---
    void Init();                                    // reads both catalogues and (re)builds the menu
    void onApplicationPause(bool paused) override;  // a resume reconnects attribution
    void OnApplicationResume();                     // reconnects attribution
    void DoFeelVibration();                         // the light tap feel for controls
    void OnAuthorizationRequestDone(int status);    // the tracking prompt's answer
    void setCurrentLevel(const TavoroLevel& level); // the level now on the board

    // --- Catalogue ---
    // The levels of text resource `filename`, in file order. A missing or malformed
    // catalogue logs its error (resource, line, what was expected), keeps it in
    // catalogueError() and gives an empty list; the game must not run on half of one.
    std::vector<TavoroLevel> loadCsv(const std::string& filename);
    const std::optional<CatalogueError>& catalogueError() const { return catalogueError_; }
    // "level_images/" + name. A name that is not a plain file name (a path separator,
    // "..", empty) gives the "default" picture's path instead.
    static std::string getLevelFilePath(const std::string& name);
    // The level's picture, or "default" when it has none; nullptr when neither exists.
    static TavoroLevel::PicturePtr loadLevelPicture(const std::string& name);

    // --- Event log ---
    static void SetScreenName(std::string_view name); // reports the screen the player sees

    // --- Level menu and progression (TavoroGameMenu.cpp) ---
    void loadMenu();       // builds (first time) or refreshes the menu, then scrolls it
    void setScrollPos() {} // an empty hook, scheduled 0.5 s after each menu build
    int GetLevelCount() const { return int(levels.size()); }
    // Opens `level` on the board. fromTitle: from the menu, the museum or how-to-play
    // (no interstitial); resetProgress: its saved progress is discarded.
    void LoadLevel(const TavoroLevel& level, bool fromTitle, bool resetProgress);
    void solved(const TavoroLevel& level); // records a solve, its events and milestone
    void LoadTutorial(bool fromFirstOpen); // stage 1 from empty, as the guided first puzzle
    TavoroLevel* getRandomLevel();         // a draw from position 41 on; nullptr for an empty catalogue
    TavoroLevel* getCurrentRandomLevel();  // the level random mode serves now
    void SetNewRandomLevel();              // draws and stores the next random level
    void LoadRandomLevel(bool fromTitle);
    void StartNextGame(bool fromTitle, bool remainStage);
    void StartNextGameFromGame();   // the clear screen's next button
    void StartNextGameFromMuseum(); // the museum's play button
    void StarNewestGame(bool fromTitle);
    void resetSaveData();
    void clearAllStage();
    void clearToTheStage(int n);

    // --- Lives (TavoroGameLives.cpp) ---
    int getHeartCount() const { return heartCount; }
    void setHeart(int count);   // count more lives (kept within 0 to 3), then shows them
    void addHeart(int count);   // the same as setHeart
    void clearHeart();          // the three icons fully transparent at once
    void setHeartActive();      // icons for heartCount, then the board records progress
    bool deleteOneHeart();      // one life less; false once none are left
    void showDelay();           // opens the "GameOver" pop-up (scheduled) unless the board is solved
    void addHeartDelayed();     // one life back after the recovery animation
    void ResetGame();           // the restart button: the level again from empty
    void ShowNoVideo();         // the "NoVideo" pop-up
    void restartFromGameOver(); // the pop-up's first choice
    void recoverFromGameOver(); // the pop-up's second choice: a life for a video

  private:
    void startUp();
    void showScreen(platform::View* view, bool shown, bool animated);
    void activateNode(const std::string& node, bool animated);
    void loadMenuRange(bool everything);
    std::optional<CatalogueError> catalogueError_;
    TavoroLevel currentLevelData_;
    bool refreshWholeMenu_ = false; // the next build visits every entry (after a reload)
};
