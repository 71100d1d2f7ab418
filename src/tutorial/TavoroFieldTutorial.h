// A practice board of the how-to-play screen: a stripped-down twin of the puzzle board
// that builds one fixed tiny puzzle (1 x 3, 2 x 3 or 3 x 3), takes fill marks only,
// flashes wrong marks without costing anything, saves nothing, and when solved plays
// its effect, reports it and moves the how-to-play navigation on. A pointer invites
// the first tap; on the second puzzle a second one points at the last cell once the
// top row is filled.
//
// Coordinates as on the main board: cells(r, c), row 0 at the bottom; drawCell takes
// (x = column, y = row).
#pragma once

#include "board/BoardLayout.h"
#include "board/Grid.h"
#include "board/LineCheck.h"
#include "board/Tavoro.h"
#include "board/TavoroField.h" // CellXY
#include "board/TavoroLevel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class GameObject;
class ParticleEffect;
class Text;
class View;
struct Template;
} // namespace platform
class Cell;
class RowNumberCounter;

class TavoroFieldTutorial : public platform::Component,
                            public platform::PointerPressHandler,
                            public platform::DragHandler,
                            public platform::PointerReleaseHandler,
                            public platform::EndDragHandler {
  public:
    using PicturePtr = std::shared_ptr<const platform::Picture>;

    // --- Puzzle ---
    int tutorialNo = 0;          // which practice puzzle: 0, 1 or 2
    int width = 10, height = 10; // columns and rows after the build
    bool isSolved = false;
    int fontSize = 50;      // clue numbers; the build keeps it
    int largeFontSize = 58; // clue numbers with the large-text option
    bool largeText = false; // the text-size option the board shows
    TavoroLevel answer;
    TavoroLevel level; // the same puzzle with an empty grid
    Grid<Cell*> cells{1, 1, nullptr};
    Grid<platform::GameObject*> cellsRt{1, 1, nullptr};
    std::vector<RowNumberCounter*> hRowCounters; // by row
    std::vector<RowNumberCounter*> vRowCounters; // by column
    std::vector<platform::GameObject*> destroyPool;
    std::vector<platform::GameObject*> cellPool;
    Tavoro::CellStatus currentPen = Tavoro::CellStatus::Yes;

    // --- Game data ---
    platform::GameObject* fingerObject = nullptr;  // pointer shown at the start
    platform::GameObject* fingerObject2 = nullptr; // second pointer (second puzzle only)
    std::vector<PicturePtr> tiles = std::vector<PicturePtr>(10); // cell frames, indexed by the tile map (up to 17)
    platform::View* nextView = nullptr;                          // hidden when moving on
    platform::View* currentView = nullptr;                       // hidden when moving on
    std::string nextNodeName = "Tutorial";                       // the node made active when moving on
    platform::GameObject* bannerObject = nullptr;
    platform::ParticleEffect* ps = nullptr; // the solve effect
    platform::GameObject* gameTransfrom = nullptr; // the play area the board is fitted into
    const platform::Template* cellTemplate = nullptr;
    const platform::Template* rowTemplate = nullptr;
    const platform::Template* columnTemplate = nullptr;
    platform::Text* levelNameText = nullptr;
    float blinkSpeed = 0.03f; // seconds between neighbours in a completion wave

    // --- Layout and input state ---
    platform::GameObject* rectTransform = nullptr;
    platform::GameObject* fieldTransfrom = nullptr;
    platform::Vec2 baseFieldPos{}, baseFieldPos_forClear{};
    bool isIPad = false;
    bool drawWaiting = false; // painting is refused
    CellXY lastXY{0, 0};              // last cell drawCell aimed at
    CellXY clickBeginPos{-100, -100}; // where the press began
    CellXY dragDir{0, 0};             // (1,0) horizontal, (0,1) vertical, (0,0) undecided
    bool isDragging = false;

    void awake() override; // takes its own rectangle and records its position
    void start() override; // builds puzzle tutorialNo
    void update() override; // follows a change of the text-size option at once

    // --- Build ---
    void LoadLevel(const TavoroLevel& _answer);
    const Grid<Cell*>& getCells() const { return cells; }
    bool hasLevel() const { return level.Height() > 0 && level.Width() > 0; }
    const BoardLayout& layout() const { return layout_; }
    Grid<Tavoro::CellStatus> marks() const; // [row, column]

    // --- Lines and the solve ---
    void checkDone(bool isErrored);
    Tavoro::CellStatus getCorrectCell(int x, int y) const; // Yes where the answer fills column x, row y
    void setCorrectValue(int x, int y);                    // the cell takes its correct mark, no judging
    void solved();                                         // effect, "tutorial_achieved_" event, goNext in 0.5 s
    void goNext();                                         // hides the views and activates nextNodeName
    void showFinger2();                                    // the second pointer, while cell (1, 0) is empty

    // --- Input ---
    void onPointerPress(platform::PointerEvent& e) override;
    void onDrag(platform::PointerEvent& e) override;
    void onPointerRelease(platform::PointerEvent& e) override;
    void onEndDrag(platform::PointerEvent& e) override;
    Cell* getCell(const platform::PointerEvent& e) const;
    bool drawCell(const platform::PointerEvent& e);
    bool drawCell(int x, int y, bool forceCorrect); // true when a mark was placed
    // The press, drag step and release a pointer makes, by cell (x = column, y = row):
    // the keyboard's cursor paints through these, as on the main board.
    void pressCell(int x, int y);
    void dragToCell(int x, int y);
    void releaseCell();
    void ResetDrawWaiting();

  private:
    int clueSize() const { return largeText ? largeFontSize : fontSize; }
    void buildLayout();
    void buildCells();
    void buildClues();
    void checkOneLine(RowNumberCounter& strip, const std::vector<Tavoro::CellStatus>& line, LineKind kind);
    BoardLayout layout_;
};
