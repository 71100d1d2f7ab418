// The game controller: one per run, reached through TavoroGame::instance. It owns
// the level lists, the life count and its three icons, and holds the board.
//
// This holds what the board needs so far: the catalogue reader, the level lists,
// random mode and the life count. Start-up, screens, the level menu and game over
// grow here in their own files.
#pragma once

#include "board/LevelCatalogue.h"
#include "board/TavoroLevel.h"
#include "platform/engine/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Heart;
class TavoroField;

class TavoroGame : public platform::Component {
  public:
    static constexpr int DefaultHeartNum = 3;
    static TavoroGame* instance; // the controller of the running world; nullptr when none

    // --- Game data ---
    TavoroField* field = nullptr;                 // the board
    std::vector<Heart*> heartList;                // the three life icons, in order
    platform::GameObject* heartKaihuku = nullptr; // the life-recovery object

    // --- State ---
    std::vector<TavoroLevel> levels;       // the main catalogue "levels"
    std::vector<TavoroLevel> levels_bonus; // "levels_bonus" (read the same way, used nowhere)
    bool isRandomMode = false;             // levels are served by the random draw
    int heartCount = DefaultHeartNum;      // lives left, 0 to 3
    bool showingDialog = false;            // the out-of-lives pop-up is scheduled
    const TavoroLevel* currentLevel = nullptr;

    TavoroGame();
    ~TavoroGame() override;
    void onDestroy() override;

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

    // --- Lives ---
    int getHeartCount() const { return heartCount; }
    void setHeart(int count); // count more lives (kept within 0 to 3), then shows them
    void addHeart(int count); // the same as setHeart
    void clearHeart();        // the three icons fully transparent at once
    void setHeartActive();    // icons for heartCount, then the board records progress
    bool deleteOneHeart();    // one life less; false once none are left
    void showDelay();         // opens the out-of-lives pop-up (scheduled) while lives are 0

  private:
    std::optional<CatalogueError> catalogueError_;
};
