// The board's pointer input: presses and drags paint straight lines of cells with
// the current tool; every attempt is judged against the answer at once.
#include "board/Cell.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Audio.h"
#include "board/PenClose.h"
#include "board/TavoroField.h"
#include "game/TavoroGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

using CS = Tavoro::CellStatus;

Cell* TavoroField::getCell(const platform::PointerEvent& e) const {
    if (!e.pointerCurrentRaycast.isValid()) return nullptr;
    platform::GameObject* hit = e.pointerCurrentRaycast.gameObject();
    return hit ? hit->getComponent<Cell>() : nullptr;
}

bool TavoroField::drawCell(const platform::PointerEvent& e) {
    Cell* cell = getCell(e);
    return cell ? drawCell(cell->posXi, cell->posYi, false) : false;
}

void TavoroField::onPointerPress(platform::PointerEvent& e) {
    Cell* cell = getCell(e);
    if (!cell || isDragging) return;
    // The right button crosses for as long as it is held.
    pressCell(cell->posXi, cell->posYi,
              e.button == platform::PointerButton::Secondary ? std::optional(CS::Cross) : std::nullopt);
}

void TavoroField::pressCell(int x, int y, std::optional<CS> tool) {
    if (isDragging || x < 0 || y < 0 || x >= width || y >= height) return;
    isDragging = true;
    dragDir = {0, 0};
    clickBeginPos = {x, y};
    toolOverride = tool;
    drawCell(x, y, false);
    updateProgress();
}

void TavoroField::onDrag(platform::PointerEvent& e) {
    if (Cell* cell = getCell(e)) dragToCell(cell->posXi, cell->posYi);
}

// One drag step: lock to the first direction the pointer leaves the pressed cell in
// (a diagonal locks horizontally), then paint from the pressed cell to the pointer's
// cell along that axis, stopping at the first mark that costs a life.
void TavoroField::dragToCell(int x, int y) {
    if (!isDragging) return;
    if (dragDir == CellXY{0, 0}) {
        if (x != clickBeginPos.x) {
            dragDir = {1, 0};
        } else if (y != clickBeginPos.y) {
            dragDir = {0, 1};
        } else {
            if (drawCell(x, y, false)) updateProgress();
            return;
        }
    }
    const int lives = lifeCount();
    if (dragDir == CellXY{1, 0}) {
        const int s = clickBeginPos.x < x ? 1 : -1;
        for (int col = clickBeginPos.x;; col += s) {
            drawCell(col, clickBeginPos.y, false);
            if (lifeCount() != lives || !isDragging || col == x) break; // a refused mark ends the drag too
        }
        updateProgress();
    } else {
        const int s = clickBeginPos.y < y ? 1 : -1;
        for (int row = clickBeginPos.y;; row += s) {
            drawCell(clickBeginPos.x, row, false);
            if (lifeCount() != lives || !isDragging || row == y) break;
        }
    }
}

void TavoroField::onPointerRelease(platform::PointerEvent& e) {
    if (isDragging) {
        if (Cell* cell = getCell(e)) dragToCell(cell->posXi, cell->posYi);
        isDragging = false;
    }
    releaseCell();
}

void TavoroField::releaseCell() {
    isDragging = false;
    clickBeginPos = {-100, -100};
    toolOverride.reset();
    updateProgress();
}

void TavoroField::onEndDrag(platform::PointerEvent&) {
    isDragging = false;
}

void TavoroField::_OnPointerUp() {
    releaseCell();
}

bool TavoroField::drawCell(int x, int y, bool forceCorrect) {
    TavoroGame* game = TavoroGame::instance;
    if (!forceCorrect) {
        if (drawWaiting) return false;
        if (game && game->getHeartCount() == 0) {
            isDragging = false;
            game->deleteOneHeart(); // opens the out-of-lives pop-up again
            return false;
        }
    }
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    lastXY = {x, y};
    Cell* cell = cells.get(y, x, nullptr);
    if (!cell || cell->state() != CS::None) return false;

    const CS pen = currentPen;
    if (toolOverride && *toolOverride != currentPen) {
        // The guided board teaches the switch: another tool than the one it shows places
        // nothing and costs nothing there.
        if (level.stageNo == 1) {
            isDragging = false;
            return false;
        }
        currentPen = *toolOverride;
    }
    const CS correct = getCorrectCell(x, y);
    if (forceCorrect) {
        currentPen = correct;
        cell->BlinkHint(0);
    }
    const bool levelOne = level.stageNo == 1;
    if (correct == currentPen) {
        if (levelOne && tutorialFingerTarget >= 0 && size_t(tutorialFingerTarget) < tutorialObjects.size()) {
            platform::GameObject* finger = tutorialObjects[size_t(tutorialFingerTarget)];
            if (finger && finger->activeSelf()) finger->setActive(false);
        }
        Tavoro::DoFeelVibration();
        platform::Audio::play(world(), correct == CS::Cross ? platform::SoundEffect::Cross : platform::SoundEffect::Fill);
    } else {
        isDragging = false;
        if (levelOne) {
            currentPen = pen;
            return false; // the guided board refuses a wrong tool without cost
        }
        drawWaiting = true;
        invoke(&TavoroField::ResetDrawWaiting, 0.5);
        cell->showError();
        showWhyWrong(x, y, currentPen);
        if (game) game->deleteOneHeart();
        Tavoro::DoErrorVibration();
        platform::Audio::play(world(), platform::SoundEffect::Wrong);
    }
    cell->setState(correct);
    checkDone(correct != currentPen);
    currentPen = pen;
    return true;
}

void TavoroField::ResetDrawWaiting() {
    drawWaiting = false;
}

void TavoroField::toPenMode() {
    if (level.stageNo == 1 && !isInitializing) {
        if (currentPen != CS::Cross || (tutorialStep != 12 && tutorialStep != 1)) return;
        setTutorialStep(tutorialStep == 12 ? 13 : 2);
    }
    if (penClose) penClose->setPen(CS::Yes, true);
    currentPen = CS::Yes;
}

void TavoroField::toBatsuMode() {
    if (level.stageNo == 1 && !isInitializing) {
        if (currentPen != CS::Yes || (tutorialStep != 12 && tutorialStep != 10)) return;
        setTutorialStep(tutorialStep == 12 ? 13 : 11);
    }
    if (penClose) penClose->setPen(CS::Cross, true);
    currentPen = CS::Cross;
}
