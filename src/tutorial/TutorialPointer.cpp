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
    if (!cell) return;
    gameObject().rect().anchoredPosition = cell->gameObject().rect().anchoredPosition + offset;
}
