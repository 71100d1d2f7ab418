// The guided first puzzle on level 1: rows revealed one at a time, the instruction
// line, the highlight bars and pointers, the locked pen/cross switch and the skip.
#include "board/Cell.h"
#include "board/PenClose.h"
#include "board/RowNumberCounter.h"
#include "board/TavoroField.h"
#include "game/TavoroGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "tutorial/TutorialSteps.h"
#include "ui/LanguageDictionary.h"

#include <cmath>

namespace {
void show(platform::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
} // namespace

// Gate for the lesson's steps, checks and animation: without highlight bars the lesson counts as
// absent even on the guided level.
bool TavoroField::lessonShown() const {
    return IsTutorial() && hasLevel() && !tutorialRects.empty();
}

// Enters a step from a clean slate. The old bars, pointers and pending slide are dropped before
// the gate is tested, so nothing of them lingers when the lesson is not shown; the step number is
// stored either way.
void TavoroField::setTutorialStep(int step) {
    tutorialAppearIndex = -1;
    tutorialStep = step;
    tutorialAppearTarget.clear();
    for (auto* o : tutorialRects)
        show(o, false);
    for (auto* o : tutorialObjects)
        show(o, false);
    tutorialFingerTarget = -1;
    if (!lessonShown()) return;

    const TutorialSteps::StepPlan p = TutorialSteps::plan(step);
    // A step that passes on applies nothing else from its own plan; zero means it stays.
    if (p.passTo) {
        setTutorialStep(p.passTo);
        return;
    }
    Cell* corner = cells.get(0, 0, nullptr);
    const float h = corner ? corner->gameObject().rect().sizeDelta.y : 0;

    if (p.text && tutorialText) tutorialText->setText(LanguageDictionary::getWord(*p.text));
    // A plan that sets no row target leaves the previous step's target in force.
    if (p.setRowTarget) tutorialRowTarget = p.rowTarget;
    // Hiding must come before the reveals below, or the rows this step shows would vanish again.
    if (p.hideAll) {
        for (auto* s : hRowCounters)
            if (s) show(&s->gameObject(), false);
        for (auto* s : vRowCounters)
            if (s) show(&s->gameObject(), false);
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                if (Cell* cell = cells.get(r, c, nullptr)) show(&cell->gameObject(), false);
    }
    for (int r : p.showRows) {
        if (size_t(r) < hRowCounters.size() && hRowCounters[size_t(r)])
            show(&hRowCounters[size_t(r)]->gameObject(), true);
        for (int c = 0; c < width; ++c)
            if (Cell* cell = cells.get(r, c, nullptr)) show(&cell->gameObject(), true);
    }
    if (p.showColumns)
        for (auto* s : vRowCounters)
            if (s) show(&s->gameObject(), true);
    for (const TutorialSteps::Bar& b : p.bars) {
        // The cast turns a negative index into a huge one, so this single test rejects both ends.
        if (size_t(b.index) >= tutorialRects.size()) continue;
        platform::GameObject* bar = tutorialRects[size_t(b.index)];
        setTutorialBarSize(bar, b.x, b.y, b.count);
        if (p.barsShownAtOnce)
            show(bar, true);
        else
            tutorialAppearTarget.push_back(b.index);
    }
    if (p.pointer >= 0 && size_t(p.pointer) < tutorialObjects.size()) show(tutorialObjects[size_t(p.pointer)], true);
    tutorialFingerTarget = p.fingerTarget;
    if (p.switchRows >= 0) {
        // With cells 100 high and switchRows 3 the target is 320. Unless the plan places the
        // switch at once, tutorialFixedUpdate glides it there.
        tutorialPenCloseTargetY = 20 + float(p.switchRows) * h;
        if (p.switchAtOnce && penClose) penClose->gameObject().rect().anchoredPosition.y = tutorialPenCloseTargetY;
    }
    // Kept last because it displaces the row's cells: bars measured afterwards would be placed one
    // cell height off.
    if (p.slideRow >= 0) setTutorialAppear(p.slideRow);
}

void TavoroField::setTutorialBarSize(platform::GameObject* bar, int x, int y, int count) {
    Cell* origin = cells.get(0, 0, nullptr);
    Cell* at = cells.get(y, x, nullptr);
    if (!bar || !origin || !at) return;
    const platform::Vec2 cellSize = origin->gameObject().rect().sizeDelta;
    auto& rt = bar->rect();
    const auto& cellRt = at->gameObject().rect();
    rt.anchorMin = cellRt.anchorMin; // the same frame as the cells
    rt.anchorMax = cellRt.anchorMax;
    rt.pivot = cellRt.pivot;
    rt.scale = {1, 1, 1};
    rt.sizeDelta = {cellSize.x * float(count), cellSize.y - 2};
    const platform::Vec2 pos = at->gameObject().rect().anchoredPosition;
    // Shifts the bar from its first cell's position to the middle of the span. For 100 by 100
    // cells and a count of 3 the bar is 300 by 98, so x moves by 150 - 50 = 100 and y by 49 - 50 +
    // 2 = 1.
    rt.anchoredPosition = {pos.x + rt.sizeDelta.x / 2 - cellSize.x / 2, pos.y + rt.sizeDelta.y / 2 - cellSize.y / 2 + 2};
    if (bar->parent() == &gameObject()) bar->setAsLastSibling(); // drawn over the cells built after it
}

// Starts a row's slide: the resting height is saved first, then each cell is offset by its own
// height for tutorialFixedUpdate to bring back.
void TavoroField::setTutorialAppear(int row) {
    Cell* first = cells.get(row, 0, nullptr);
    if (!first) return;
    tutorialAppearIndex = row;
    tutorialAppearBasePosY = first->gameObject().rect().anchoredPosition.y;
    for (int c = 0; c < width; ++c)
        if (Cell* cell = cells.get(row, c, nullptr)) {
            auto& rt = cell->gameObject().rect();
            rt.anchoredPosition.y += rt.sizeDelta.y;
        }
}

// Runs after checkDone has updated the strips, so hasDone already reflects the newest mark. The
// cross step instead waits until each listed cell, stored as x then y, holds a cross.
void TavoroField::checkTutorialDone() {
    if (!lessonShown()) return;
    if (tutorialStep == TutorialSteps::kCrossStep) {
        for (const auto& xy : tutorial11Poss) {
            Cell* cell = cells.get(xy[1], xy[0], nullptr);
            if (!cell || cell->state() != Tavoro::CellStatus::Cross) return;
        }
        setTutorialStep(tutorialStep + 1);
        return;
    }
    // A target of -1 means this step does not advance by finishing a row.
    if (tutorialRowTarget == -1 || size_t(tutorialRowTarget) >= hRowCounters.size()) return;
    const RowNumberCounter* strip = hRowCounters[size_t(tutorialRowTarget)];
    if (strip && strip->hasDone) setTutorialStep(tutorialStep + 1);
}

void TavoroField::SkipTutorial() {
    // Reports the level as solved directly, without running the board's own clear sequence.
    if (TavoroGame* game = TavoroGame::instance) game->solved(answer);
    AnalyticsManager::SendLog("tutorial_skip_tapped");
    if (ClearButtonNext) ClearButtonNext->onClick().invoke();
}

void TavoroField::tutorialFixedUpdate() {
    if (!lessonShown() || tutorialStep < 0) return;
    if (penClose) {
        float& y = penClose->gameObject().rect().anchoredPosition.y;
        if (std::fabs(y - tutorialPenCloseTargetY) > 0.1f) y = TutorialSteps::glide(y, tutorialPenCloseTargetY);
    }
    if (tutorialAppearIndex != -1) {
        const int row = tutorialAppearIndex;
        Cell* first = cells.get(row, 0, nullptr);
        if (first) {
            // The first cell's height drives the whole row, keeping its cells level. The slide
            // ends only when the glide returns the resting height exactly.
            const float y = TutorialSteps::glide(first->gameObject().rect().anchoredPosition.y, tutorialAppearBasePosY);
            if (y == tutorialAppearBasePosY) tutorialAppearIndex = -1;
            for (int c = 0; c < width; ++c)
                if (Cell* cell = cells.get(row, c, nullptr)) cell->gameObject().rect().anchoredPosition.y = y;
        } else {
            tutorialAppearIndex = -1;
        }
        // Bars wait for a moving row.
        if (tutorialAppearIndex != -1) return;
    }
    if (!tutorialAppearTarget.empty()) {
        const int first = tutorialAppearTarget.front();
        // The first queued bar stands for the group: once it is active, the others are not shown
        // again.
        if (size_t(first) < tutorialRects.size() && tutorialRects[size_t(first)] &&
            !tutorialRects[size_t(first)]->activeSelf())
            for (int i : tutorialAppearTarget)
                if (size_t(i) < tutorialRects.size()) show(tutorialRects[size_t(i)], true);
    }
}
