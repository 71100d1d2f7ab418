/*
 * Looks the target cell up afresh on each update and copies its anchors, pivot and position, plus
 * an offset, so no cell pointer is kept from one frame to the next.
 */
#include "tutorial/TutorialPointer.h"

#include "board/Cell.h"
#include "board/TavoroField.h"
#include "platform/engine/GameObject.h"

void TutorialPointer::onEnable() {
    gameObject().setAsLastSibling();
    place();
}

void TutorialPointer::update() {
    place();
}

void TutorialPointer::place() {
    if (!field) return;
    Cell* cell = field->cells.get(cellY, cellX, nullptr);
    // With no cell there, the pointer keeps its last position.
    if (!cell) return;
    const auto& cellRt = cell->gameObject().rect();
    auto& rt = gameObject().rect();
    rt.anchorMin = cellRt.anchorMin; // the same frame as the cells
    rt.anchorMax = cellRt.anchorMax;
    rt.pivot = cellRt.pivot;
    rt.anchoredPosition = cellRt.anchoredPosition + offset;
}
