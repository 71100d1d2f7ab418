// A pointer view of the guided first puzzle that sits on one cell of the board, so it
// follows the cell through a new build and a row's slide-in. A child of the board.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class TavoroField;

class TutorialPointer : public platform::Component {
  public:
    TavoroField* field = nullptr;
    int cellX = 0, cellY = 0;     // the cell pointed at (column, row)
    platform::Vec2 offset{30, -30}; // from the cell's centre

    void onEnable() override; // drawn over the cells, placed at once
    void update() override;   // keeps to the cell

  private:
    void place();
};
