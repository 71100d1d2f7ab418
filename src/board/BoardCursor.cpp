/*
 * Turns key events into the board's press, drag and release calls, and tints the row and column
 * through the cell being painted or under the cursor. onKey first brings the cursor onto the
 * current level, then hands arrows to move and the fill and cross keys to mark. A Shift stroke
 * stays open across several key events: keyDrag_ records it, and endKeyDrag closes it before an
 * unshifted arrow or another tool acts. update reads the drag back from the field, so a pointer's
 * stroke gets the same guides as a keyboard one.
 */
#include "board/BoardCursor.h"

#include "board/Cell.h"
#include "board/PenClose.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RingFrame.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using CS = Tavoro::CellStatus;
using platform::Key;

namespace {
bool pressable(platform::Button* b) {
    return b && b->isActiveAndEnabled() && b->gameObject().activeInHierarchy() && b->interactable();
}
} // namespace

// The cursor's own cell may still be hidden; the search then goes from the top row down and left
// to right. Null means there is no level or no cell is visible.
const platform::GameObject* BoardCursor::keyReachObject() const {
    if (!field || !field->hasLevel()) return nullptr;
    const CellXY c = cursorCell();
    if (platform::GameObject* cell = field->cellsRt.get(c.y, c.x, nullptr); cell && cell->activeInHierarchy()) return cell;
    for (int r = field->height - 1; r >= 0; --r) // else any cell the player sees
        for (int x = 0; x < field->width; ++x)
            if (platform::GameObject* cell = field->cellsRt.get(r, x, nullptr); cell && cell->activeInHierarchy()) return cell;
    return nullptr;
}

// cursor_ is only brought up to date by the next key, so until then it may belong to an earlier
// level. Testing the level number and the size gives the start cell onKey will set: {0, 9} on a
// 10-row board.
CellXY BoardCursor::cursorCell() const {
    if (!field || builtFor_ != field->level.stageNo || cursor_.x >= field->width || cursor_.y >= field->height)
        return {0, field ? field->height - 1 : 0};
    return cursor_;
}

bool BoardCursor::cellMarked(CellXY c) const {
    Cell* cell = field ? field->cells.get(c.y, c.x, nullptr) : nullptr;
    return cell && cell->state() != CS::None;
}

bool BoardCursor::wantsKeys() const {
    return field && field->hasLevel() && !field->isSolved && field->gameObject().activeInHierarchy();
}

bool BoardCursor::onKey(const platform::KeyEvent& e) {
    if (!wantsKeys()) return false;
    // Has to come before the Tab case below, which does not look at Shift and would toggle the
    // pen.
    if (e.key == Key::Tab && e.shift) return false; // to the screen's buttons
    if (builtFor_ != field->level.stageNo || cursor_.x >= field->width || cursor_.y >= field->height) {
        builtFor_ = field->level.stageNo;
        cursor_ = {0, field->height - 1}; // the top-left cell: row 0 is the bottom row
        keyDrag_ = false;
    }
    if (e.key == Key::ShiftReleased) {
        endKeyDrag();
        return true;
    }
    const bool letter = e.key == Key::Letter;
    if (e.key == Key::Left || e.isLetter('a')) return move(-1, 0, e.shift);
    if (e.key == Key::Right || e.isLetter('d')) return move(1, 0, e.shift);
    if (e.key == Key::Up || e.isLetter('w')) return move(0, 1, e.shift);
    if (e.key == Key::Down || e.isLetter('s')) return move(0, -1, e.shift);
    // The arrows have returned by now. Whatever other key this is, an open stroke is released
    // first, so mark's press never lands inside it.
    endKeyDrag();
    if (e.key == Key::Space || e.key == Key::Enter) return mark(CS::Yes), true;
    if (e.key == Key::Backspace || e.isLetter('x')) return mark(CS::Cross), true;
    if (e.key == Key::Tab || e.isLetter('c')) {
        if (field->penClose) field->penClose->doToggle();
        else if (field->currentPen == CS::Yes) field->toBatsuMode();
        else field->toPenMode();
        return true;
    }
    // H and R count as handled only when the button can be pressed and its click returns true.
    if (letter && e.letter == 'h') return pressable(hintButton) && hintButton->click();
    if (letter && e.letter == 'r') return pressable(restartButton) && restartButton->click();
    return false;
}

bool BoardCursor::move(int dx, int dy, bool shift) {
    if (!shown_) { // the first key only shows where the cursor is
        shown_ = true;
        // With Shift held even the first key goes on to paint, starting from the cell the cursor
        // is on.
        if (!shift) return placeRing(), true;
    }
    if (!shift) endKeyDrag();
    if (shift && !keyDrag_) {
        keyDrag_ = true;
        // The stroke begins on the cell being left, before the cursor moves: Shift+Right from
        // column 2 presses column 2, then drags to column 3.
        field->pressCell(cursor_.x, cursor_.y); // the switch's tool, as a drag paints
    }
    // While the drag holds its axis, the other arrows stay on the line, as the pointer's
    // other coordinate is ignored.
    if (keyDrag_ && field->isDragging && field->dragDir != CellXY{0, 0} &&
        ((dx != 0 && field->dragDir.x == 0) || (dy != 0 && field->dragDir.y == 0)))
        return true;
    // At the edge the clamp gives back the same cell; the arrow is still consumed.
    const CellXY to{std::clamp(cursor_.x + dx, 0, field->width - 1), std::clamp(cursor_.y + dy, 0, field->height - 1)};
    // it moves over the cells the player sees (the lesson shows its rows one by one)
    if (platform::GameObject* cell = field->cellsRt.get(to.y, to.x, nullptr); cell && cell->activeInHierarchy()) cursor_ = to;
    if (keyDrag_) field->dragToCell(cursor_.x, cursor_.y);
    placeRing();
    return true;
}

// Passes its tool explicitly, so the pen switch has no say, and releases at once: a stroke of one
// cell.
void BoardCursor::mark(CS tool) {
    shown_ = true;
    placeRing();
    field->pressCell(cursor_.x, cursor_.y, tool);
    field->releaseCell();
}

void BoardCursor::endKeyDrag() {
    if (!keyDrag_) return;
    keyDrag_ = false;
    field->releaseCell();
}

void BoardCursor::placeRing() {
    platform::placeRingFrame(world(), ring_, field->cellsRt.get(cursor_.y, cursor_.x, nullptr), "Cursor", cursorColor,
                             cursorWidth, 0);
}

void BoardCursor::update() {
    CellXY at{-1, -1};
    int span = 0;
    const bool playable = field && field->hasLevel() && !field->isSolved;
    if (playable && field->isDragging && field->clickBeginPos.x >= 0) {
        at = keyDrag_ ? cursor_ : field->lastXY;
        const CellXY from = field->clickBeginPos;
        // Both ends count: a horizontal drag from column 2 to column 5 spans |5 - 2| + 1 = 4.
        // Until the drag has an axis, dragDir matches neither case and the span is 1.
        span = field->dragDir == CellXY{1, 0}   ? std::abs(at.x - from.x) + 1
               : field->dragDir == CellXY{0, 1} ? std::abs(at.y - from.y) + 1
                                                : 1;
    } else if (playable && shown_ && builtFor_ == field->level.stageNo) {
        at = cursor_;
    }
    if (platform::GameObject* ring = ring_.get(); ring && (!playable || !shown_)) ring->setActive(false);
    std::array<int, 4> lines{0, 0, 0, 0};
    if (at.x >= 0) lines = shownLines(at);
    // Skips the placing while nothing changed. The shown lines are compared too, because a newly
    // revealed row lengthens the column tint while cell and span stay the same.
    if (at == guided_ && span == span_ && lines == shownLines_) return;
    guided_ = at;
    span_ = span;
    shownLines_ = lines;
    placeGuides();
}

std::array<int, 4> BoardCursor::shownLines(CellXY at) const {
    auto shown = [&](int r, int c) {
        platform::GameObject* o = field->cellsRt.get(r, c, nullptr);
        return o && o->activeInHierarchy();
    };
    // Each end walks outward from the cell and stops before the first hidden one. From column 3
    // with columns 0 to 6 shown, out[0] becomes 0 and out[1] becomes 6.
    std::array<int, 4> out{at.x, at.x, at.y, at.y};
    while (out[0] > 0 && shown(at.y, out[0] - 1)) --out[0];
    while (out[1] + 1 < field->width && shown(at.y, out[1] + 1)) ++out[1];
    while (out[2] > 0 && shown(out[2] - 1, at.x)) --out[2];
    while (out[3] + 1 < field->height && shown(out[3] + 1, at.x)) ++out[3];
    return out;
}

void BoardCursor::placeGuides() {
    const bool on = guided_.x >= 0 && field;
    const BoardLayout& L = on ? field->layout() : BoardLayout{};
    auto put = [&](platform::GameObject* g, platform::Vec2 pos, platform::Vec2 size) {
        if (!g) return;
        g->setActive(on);
        if (!on) return;
        g->rect().setAnchors({0, 0});
        g->rect().anchoredPosition = pos;
        g->rect().sizeDelta = size;
        g->setAsLastSibling(); // over the cells, which each build makes anew
    };
    if (on) {
        // along the cells the player sees (the lesson shows its rows one by one)
        const int c0 = shownLines_[0], c1 = shownLines_[1], r0 = shownLines_[2], r1 = shownLines_[3];
        // The midpoint and length of the run c0 to c1: columns 2 to 5 at F = 40 have their outer
        // edges at 80 and 240, so the midpoint is 40 * 8 * 0.5 = 160 and the width 160.
        put(rowGuide, {L.F * float(c0 + c1 + 1) * 0.5f, L.cellPosition(guided_.y, 0).y}, {L.F * float(c1 - c0 + 1), L.t});
        put(columnGuide, {L.cellPosition(0, guided_.x).x, L.t * float(r0 + r1 + 1) * 0.5f}, {L.F, L.t * float(r1 - r0 + 1)});
    } else {
        put(rowGuide, {}, {});
        put(columnGuide, {}, {});
    }
    if (spanLabel) {
        spanLabel->setActive(on && span_ > 1);
        if (on && span_ > 1) {
            platform::Vec2 c = L.cellPosition(guided_.y, guided_.x);
            spanLabel->rect().setAnchors({0, 0});
            spanLabel->rect().anchoredPosition = {c.x, c.y + L.t}; // just above the painted cell
            spanLabel->setAsLastSibling();
            if (spanText) spanText->setText(std::to_string(span_));
        }
    }
    if (platform::GameObject* ring = ring_.get(); ring && ring->activeSelf()) ring->setAsLastSibling();
}
