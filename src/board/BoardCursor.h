// The board played from the keyboard, and the line guides every painter sees.
//   - a cell cursor (a ring inside the cell): the arrows or WASD move it; Space or Enter
//     fills the cell, X or Backspace crosses it, each through the board's own press and
//     release (TavoroField::pressCell), so judging, lives and saving are a tap's;
//     Shift with an arrow paints along the line as a drag does, with the switch's tool,
//     the drag's axis lock, and a wrong mark ending it until Shift is let go;
//   - Tab or C toggles the pen/cross switch, H presses the hint button, R the restart
//     button (its pop-up, if any, opens as for a tap); Shift+Tab hands the keys to the
//     screen's buttons (KeyFocus.h), and the focus running past either end of them
//     hands them back;
//   - while a drag paints or the cursor is shown, the row and column through the cell
//     being painted are tinted, and a drag shows how many cells it spans.
// It takes no key while the board has no level or is solved (the clear screen's
// buttons then get the focus), nor while something covers the board (KeyFocus.h).
#pragma once

#include "board/CellCursor.h"
#include "board/TavoroField.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"
#include "platform/ui/KeyEvent.h"

#include <array>

namespace platform {
class Button;
class GameObject;
class Text;
} // namespace platform

class BoardCursor : public platform::Component, public platform::KeyHandler, public CellCursor {
  public:
    // --- Game data ---
    TavoroField* field = nullptr;
    platform::Button* hintButton = nullptr;
    platform::Button* restartButton = nullptr;
    platform::GameObject* rowGuide = nullptr;    // tints a row: a child of the board, anchored at its corner
    platform::GameObject* columnGuide = nullptr; // tints a column
    platform::GameObject* spanLabel = nullptr;   // "3": the drag's length, beside the painted cell
    platform::Text* spanText = nullptr;
    platform::Color cursorColor{0.0f, 0.45f, 0.95f, 1.0f};
    float cursorWidth = 6; // canvas units of the ring's sides

    bool onKey(const platform::KeyEvent& e) override;
    bool wantsKeys() const override; // a level to play
    const platform::GameObject* keyReachObject() const override; // the cursor's cell
    void update() override;

    // --- State (tests) ---
    CellXY cursor() const { return cursorCell(); }
    CellXY cursorCell() const override; // before the first key of a level: the top-left cell, where it starts
    bool cellMarked(CellXY cell) const override;
    bool cursorShown() const { return shown_; }
    platform::GameObject* cursorRing() const { return ring_.get(); }
    bool keyDragging() const { return keyDrag_; }
    // The cell the guides cross and the drag's length in cells (0: no guides now).
    CellXY guidedCell() const { return guided_; }
    int guidedSpan() const { return span_; }

  private:
    bool move(int dx, int dy, bool shift);
    void mark(Tavoro::CellStatus tool);
    void endKeyDrag();
    void placeRing();
    void placeGuides();
    // The shown cells about `at`: its row's first and last column, its column's lowest and highest row.
    std::array<int, 4> shownLines(CellXY at) const;
    CellXY cursor_{0, 0};
    bool shown_ = false;
    bool keyDrag_ = false;
    int builtFor_ = -1; // the level the cursor was placed for
    platform::Weak<platform::GameObject> ring_;
    CellXY guided_{-1, -1};
    int span_ = 0;
    std::array<int, 4> shownLines_{0, 0, 0, 0};
};
