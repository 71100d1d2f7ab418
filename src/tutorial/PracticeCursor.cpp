/*
 * Turns key events into the press, drag and release calls of a practice board, and keeps a ring on
 * the current cell. onKey first checks that the board still has the cells the cursor was placed
 * for, then hands arrows to move() and treats Space or Enter as a press and release in one. A
 * Shift drag stays open across several key events, so keyDrag_ remembers that a release is still
 * owed to the board.
 */
#include "tutorial/PracticeCursor.h"

#include "board/Cell.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RingFrame.h"
#include "tutorial/TavoroFieldTutorial.h"

#include <algorithm>

using platform::Key;

CellXY PracticeCursor::cursorCell() const {
    // The object of cell (0, 0) stands for the whole build: when it differs from builtFor_, the
    // stored cursor belongs to an earlier build and the starting cell is reported instead. Row 0
    // is at the bottom, so the top row is height - 1.
    if (!board || builtFor_ != board->cellsRt.get(0, 0, nullptr) || cursor_.x >= board->width || cursor_.y >= board->height)
        return {0, board ? board->height - 1 : 0};
    return cursor_;
}

bool PracticeCursor::cellMarked(CellXY c) const {
    Cell* cell = board ? board->cells.get(c.y, c.x, nullptr) : nullptr;
    return cell && cell->state() != Tavoro::CellStatus::None;
}

bool PracticeCursor::wantsKeys() const {
    return board && board->hasLevel() && !board->isSolved && board->gameObject().activeInHierarchy();
}

const platform::GameObject* PracticeCursor::keyReachObject() const {
    if (!board || !board->hasLevel()) return nullptr;
    // The cursor may still date from a larger board, so it is clamped into the present one before
    // the lookup.
    const CellXY c{std::min(cursor_.x, board->width - 1), std::min(cursor_.y, board->height - 1)};
    platform::GameObject* cell = board->cellsRt.get(c.y, c.x, nullptr);
    return cell ? cell : board->cellsRt.get(0, 0, nullptr);
}

bool PracticeCursor::onKey(const platform::KeyEvent& e) {
    if (!wantsKeys()) return false;
    // Only the address is compared, never followed, so it does no harm that the old cell may be
    // gone. The drag flag is dropped without a release because LoadLevel clears isDragging itself.
    const void* cells = board->cellsRt.get(0, 0, nullptr);
    if (builtFor_ != cells || cursor_.x >= board->width || cursor_.y >= board->height) {
        builtFor_ = cells;
        cursor_ = {0, board->height - 1}; // the top-left cell, where the pointer invites the first tap
        keyDrag_ = false;
        shown_ = false;
    }
    if (e.key == Key::ShiftReleased) return endKeyDrag(), true;
    if (e.key == Key::Left || e.isLetter('a')) return move(-1, 0, e.shift);
    if (e.key == Key::Right || e.isLetter('d')) return move(1, 0, e.shift);
    if (e.key == Key::Up || e.isLetter('w')) return move(0, 1, e.shift);
    if (e.key == Key::Down || e.isLetter('s')) return move(0, -1, e.shift);
    // An open key drag has to end before Space or Enter, because pressCell ignores a press while
    // isDragging is set.
    endKeyDrag();
    if (e.key == Key::Space || e.key == Key::Enter) {
        shown_ = true;
        placeRing();
        board->pressCell(cursor_.x, cursor_.y);
        board->releaseCell();
        return true;
    }
    return false; // Tab and the rest: the screen's buttons
}

bool PracticeCursor::move(int dx, int dy, bool shift) {
    if (!shown_) { // the first key only shows where the cursor is
        shown_ = true;
        // With Shift held, the first key goes on to paint as well as showing the ring.
        if (!shift) return placeRing(), true;
    }
    if (!shift) endKeyDrag();
    if (shift && !keyDrag_) {
        keyDrag_ = true;
        // The press paints the cell under the cursor and makes it the point that later dragToCell
        // calls paint from, so it must come before the cursor moves.
        board->pressCell(cursor_.x, cursor_.y);
    }
    // the drag keeps its axis, as the pointer's other coordinate is ignored
    if (keyDrag_ && board->isDragging && board->dragDir != CellXY{0, 0} &&
        ((dx != 0 && board->dragDir.x == 0) || (dy != 0 && board->dragDir.y == 0)))
        return true;
    // At an edge the cursor stays put: on a board 3 wide, x = 2 plus 1 is clamped back to 2.
    cursor_.x = std::clamp(cursor_.x + dx, 0, board->width - 1);
    cursor_.y = std::clamp(cursor_.y + dy, 0, board->height - 1);
    // After a wrong mark the board has cleared isDragging, so this call does nothing and the
    // cursor moves without painting until Shift is released and pressed again.
    if (keyDrag_) board->dragToCell(cursor_.x, cursor_.y);
    placeRing();
    return true;
}

void PracticeCursor::endKeyDrag() {
    // Releases only a drag the keys began, so a key press does not cut off one made with the
    // pointer.
    if (!keyDrag_) return;
    keyDrag_ = false;
    board->releaseCell();
}

void PracticeCursor::placeRing() {
    platform::placeRingFrame(world(), ring_, board->cellsRt.get(cursor_.y, cursor_.x, nullptr), "Cursor", cursorColor,
                             cursorWidth, 0);
}

void PracticeCursor::update() {
    if (platform::GameObject* ring = ring_.get(); ring && ring->activeSelf() && !wantsKeys()) ring->setActive(false);
}
