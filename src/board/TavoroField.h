// The puzzle board: builds a level's cells, clue strips and frame, lays them out,
// restores the saved marks, takes the player's presses and drags, judges every mark
// against the answer, checks the lines after each one and records the progress.
//
// Coordinates: cell (row r, column c) is cells(r, c); row 0 is the bottom row.
// Pointer positions name cells by (x = column, y = row).
#pragma once

#include "board/BoardLayout.h"
#include "board/Grid.h"
#include "board/LineCheck.h"
#include "board/Tavoro.h"
#include "board/TavoroLevel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerEvent.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Button;
class GameObject;
class Image;
class ParticleEffect;
class Text;
struct Template;
} // namespace platform
class Cell;
class CoinSystem;
class PenClose;
class RowNumberCounter;

struct CellXY {
    int x = 0; // column
    int y = 0; // row
    bool operator==(const CellXY&) const = default;
};

class TavoroField : public platform::Component,
                    public platform::PointerPressHandler,
                    public platform::DragHandler,
                    public platform::PointerReleaseHandler,
                    public platform::EndDragHandler {
  public:
    using PicturePtr = std::shared_ptr<const platform::Picture>;

    // True from the board's creation and during each build: progress is not
    // recorded and the flash and fade effects stay quiet.
    static bool isInitializing;

    // --- Level ---
    int width = 10, height = 10; // columns and rows on the board
    bool isSolved = false;
    TavoroLevel answer; // the level as loaded, with its answer
    TavoroLevel level;  // the same level with an empty grid
    Grid<Cell*> cells{1, 1, nullptr};
    Grid<platform::GameObject*> cellsRt{1, 1, nullptr}; // the cells' rectangles
    std::vector<RowNumberCounter*> hRowCounters;        // by row
    std::vector<RowNumberCounter*> vRowCounters;        // by column
    std::vector<platform::GameObject*> destroyPool;     // the clue strips, destroyed at the next build
    std::vector<platform::GameObject*> cellPool;        // the cell objects, destroyed at the next build
    Tavoro::CellStatus currentPen = Tavoro::CellStatus::Yes;

    // --- Game data ---
    platform::GameObject* gameTransfrom = nullptr; // the play area the board is fitted into
    PenClose* penClose = nullptr;
    std::vector<PicturePtr> tiles;  // frames of boards other than 5 wide (15)
    std::vector<PicturePtr> tiles2; // frames of 5-wide boards (9)
    const platform::Template* cellTemplate = nullptr;
    const platform::Template* rowTemplate = nullptr;    // a row's clue strip
    const platform::Template* columnTemplate = nullptr; // a column's clue strip
    platform::Text* levelNameText = nullptr;
    platform::GameObject* settingButton = nullptr;
    platform::GameObject* coinCounter = nullptr;
    platform::GameObject* shadow = nullptr;
    platform::GameObject* bannerObject = nullptr;
    platform::GameObject* tutorialRoot = nullptr;
    platform::GameObject* notTutorialRoot = nullptr;
    platform::Text* tutorialText = nullptr;
    std::vector<platform::GameObject*> hideWhenClear;
    std::vector<platform::GameObject*> showWhenClear;
    float blinkSpeed = 0.03f; // seconds between neighbours in a completion wave

    // --- Game data of the clear (TavoroFieldClear.cpp) ---
    CoinSystem* coinSystem = nullptr; // the board's coin controller; found on the board when unset
    platform::GameObject* nextButtonRT = nullptr; // the button that starts the next level
    platform::Button* moreCoinButton = nullptr;   // the x4 button; not pressable while an artwork offer waits
    platform::GameObject* newAwtworkRewordEffectAnimation = nullptr; // shown when an artwork is granted
    platform::Image* newAwtworkRewordImage = nullptr;                // the granted picture inside it
    platform::ParticleEffect* ps = nullptr; // played when the clear move ends and at a grant
    bool HideMode = false;                  // no coin reward at the clear; hideModeObject hidden after it
    std::vector<platform::GameObject*> hideModeObject;
    // Where the board's anchored position ends its glide, on a phone and on a wide screen.
    platform::Vec2 clearPositionPhone{0, 100}, clearPositionWide{100, 100};

    // --- Clear state ---
    float slideInNextButtonTargetX = 0;    // the next button's x before the clear
    double slideInNextButtonStartTime = 0; // game time its slide began; 0 = not sliding
    bool clearMoving = false;              // the board glides to its clear place
    double clearMoveStart = 0;             // game time the glide began
    TavoroLevel clearedLevel;              // the level of the last solve (its artwork offer)

    // --- Layout state ---
    platform::Vec2 baseFieldPos{}, basePenClosePos{}, baseFieldPos_forClear{};
    bool isIPad = false;
    int fontSize = 34;       // the clue numbers' font size (clueFontSize)
    bool largeText = false;  // the text-size option the board shows

    // --- Input state ---
    bool drawWaiting = false;         // painting is refused
    CellXY lastXY{0, 0};              // last cell drawCell aimed at
    CellXY clickBeginPos{-100, -100}; // where the press began
    CellXY dragDir{0, 0};             // (1,0) horizontal, (0,1) vertical, (0,0) undecided
    bool isDragging = false;
    // The right button and the keys paint with their own tool for one press, whatever
    // the switch shows (the switch does not move); none: the switch's tool.
    std::optional<Tavoro::CellStatus> toolOverride;

    // --- Guided first puzzle (TavoroFieldLesson.cpp) ---
    int tutorialStep = -1;                           // the guided step of level 1; -1 none
    std::vector<platform::GameObject*> tutorialRects;   // highlight bars 0..12, children of the board
    std::vector<platform::GameObject*> tutorialObjects; // pointer views 0..5
    platform::Button* ClearButtonNext = nullptr;        // the clear screen's next button
    std::vector<platform::GameObject*> notTutorialObjects; // hidden while level 1 is built, shown for others
    int tutorialRowTarget = -1;    // row whose clue strip must report done to go on; -1 none
    int tutorialFingerTarget = -1; // pointer hidden by the first correct mark; -1 none
    int tutorial11Poss[7][2]{{0, 0}, {1, 0}, {3, 0}, {4, 0}, {3, 1}, {2, 2}, {4, 3}}; // step 11's crosses (x, y)
    float tutorialPenCloseTargetY = 0; // where the switch glides to
    int tutorialAppearIndex = -1;      // row sliding in; -1 none
    float tutorialAppearBasePosY = 0;  // that row's resting y
    std::vector<int> tutorialAppearTarget; // bars shown once the slide has landed

    TavoroField();
    void awake() override;
    void start() override;
    void update() override; // follows a change of the text-size option at once

    // --- Build (TavoroField.cpp) ---
    // Builds the board for a level; the caller sets the life count to 0 first.
    void LoadLevel(const TavoroLevel& _answer, bool isBonus, bool resetProgress);
    void ClearObjects();   // shows hideWhenClear, hides showWhenClear
    void updateProgress(); // records marks and lives, and saves
    void setCurrentScreenName();
    const Grid<Cell*>& getCells() const { return cells; }
    bool IsSmallSize() const { return level.Height() > 0 && width == 5; }
    bool hasLevel() const { return level.Height() > 0 && level.Width() > 0; }
    const BoardLayout& layout() const { return layout_; } // the numbers of the last build
    Grid<Tavoro::CellStatus> marks() const;               // the current marks, [row, column]

    // --- Line checking (TavoroFieldCheck.cpp) ---
    void checkDone(bool isErrored);                        // examines every line, then the whole board
    Tavoro::CellStatus getCorrectCell(int x, int y) const; // Yes where the answer fills column x, row y
    void checkTutorialDone();                              // the guided first puzzle's line hook

    // --- Input (TavoroFieldInput.cpp) ---
    void onPointerPress(platform::PointerEvent& e) override;
    void onDrag(platform::PointerEvent& e) override;
    void onPointerRelease(platform::PointerEvent& e) override;
    void onEndDrag(platform::PointerEvent& e) override;
    void _OnPointerUp(); // ends input without a last paint step
    Cell* getCell(const platform::PointerEvent& e) const;
    bool drawCell(const platform::PointerEvent& e);
    bool drawCell(int x, int y, bool forceCorrect); // true when a mark was placed
    // The press, drag and release a pointer makes, by cell (x = column, y = row): the
    // keyboard's cursor paints through these, so it is judged exactly as a tap is.
    // `tool` overrides the switch for this press (the right button: Cross).
    void pressCell(int x, int y, std::optional<Tavoro::CellStatus> tool = std::nullopt);
    void dragToCell(int x, int y); // one drag step to (x, y): axis lock, stops at a wrong mark
    void releaseCell();            // the press ends (no last step)
    void ResetDrawWaiting();
    void toPenMode();
    void toBatsuMode();

    // --- Guided first puzzle (TavoroFieldLesson.cpp) ---
    bool IsTutorial() const { return level.stageNo == 1; }
    bool IsTutorialStep(int step) const { return IsTutorial() && tutorialStep == step; }
    void toNextTutorial() { setTutorialStep(tutorialStep + 1); }
    void setTutorialStep(int step);
    void setTutorialBarSize(platform::GameObject* bar, int x, int y, int count);
    void setTutorialAppear(int row); // the row starts one cell height up and slides down
    void SkipTutorial();             // the skip button: level 1 counts as solved, the game goes on
    void tutorialFixedUpdate();      // the switch glide, the row slide and the pending bars
    // Level 1 with the lesson's bars attached (the whole game's board; a bare board view
    // plays level 1 with all rows shown and only the switch lock).
    bool lessonShown() const;

    // --- Hints and the clear (TavoroFieldClear.cpp) ---
    void wantHelp();       // the hint button: the coin controller takes payment, then doHint
    void doHint();         // opens three cells, 0.3 s apart
    static constexpr const char* kSecondReveal = "openRandomCell#2"; // the hint's later reveals,
    static constexpr const char* kThirdReveal = "openRandomCell#3";  // each its own scheduled call
    void openRandomCell(); // marks one random unmarked filled cell, then records progress
    int GetPutCount();     // Yes marks, tripled on a 5-wide board (the level's reward)
    void forceSolve();     // developer: every cell drawn as a hint would
    void solved();         // the clear sequence
    void SetHideMode(bool f);
    void SetHideObject();        // in HideMode, hides hideModeObject
    void fixedUpdate() override; // the next button's slide and the clear glide
    // Scheduled by the clear:
    void showNewArtwork();     // the "NewArtWork" offer
    void showStarDialog();     // the review prompt (level 6)
    void showMessageDialog();  // push messaging set-up (level 13)
    void slideInNextkButton(); // the next button starts its slide
    void solveEffect();        // the picture fades in over the cells from the last painted one
    void showSettingButton();
    void clearFadeIn(); // the board starts its glide

  private:
    void grantNewArtwork(); // the offer's video was watched
    BoardLayoutInput layoutInput() const;
    void buildLayout();
    void applyTextSize(); // the clue numbers and column strips for the text-size option now
    void buildCells(const class TavoroProgressData& progress);
    void buildClues();
    void checkOneLine(RowNumberCounter& strip, const std::vector<Tavoro::CellStatus>& line, LineKind kind);
    // Flashes the clue strip of the line a wrong `mark` at (x, y) broke (WrongMarkRules.h).
    void showWhyWrong(int x, int y, Tavoro::CellStatus mark);
    int lifeCount() const;
    BoardLayout layout_;
};
