// A practice board played from the keyboard, as the main board is (BoardCursor.h): a
// cell cursor the arrows or WASD move (the first key only shows it), Space or Enter
// fills the cell through the board's own press and release, and Shift with an arrow
// paints along the line as a drag does, until Shift is let go. A practice board takes
// fill marks only, so there is no cross and no switch. It takes no key once the board
// is solved, nor while something covers the board (KeyFocus.h).
#pragma once

#include "board/CellCursor.h"
#include "board/TavoroField.h" // CellXY
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"
#include "platform/ui/KeyEvent.h"

class TavoroFieldTutorial;

class PracticeCursor : public platform::Component, public platform::KeyHandler, public CellCursor {
  public:
    // --- Game data ---
    TavoroFieldTutorial* board = nullptr;
    platform::Color cursorColor{0.0f, 0.45f, 0.95f, 1.0f};
    float cursorWidth = 6; // canvas units of the ring's sides

    bool onKey(const platform::KeyEvent& e) override;
    bool wantsKeys() const override; // an unsolved puzzle
    const platform::GameObject* keyReachObject() const override; // the cursor's cell
    void update() override; // hides the ring once the board is solved

    // --- State (tests) ---
    CellXY cursor() const { return cursorCell(); }
    CellXY cursorCell() const override; // before the first key: the top-left cell, where it starts
    bool cellMarked(CellXY cell) const override;
    platform::GameObject* cursorRing() const { return ring_.get(); }

  private:
    bool move(int dx, int dy, bool shift);
    void endKeyDrag();
    void placeRing();
    CellXY cursor_{0, 0};
    bool shown_ = false;
    bool keyDrag_ = false;
    const void* builtFor_ = nullptr; // the cells the cursor was placed for
    platform::Weak<platform::GameObject> ring_;
};
