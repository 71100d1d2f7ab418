// Game-wide enumerations and small shared helpers: the mark of a cell, the menu
// state of a level, the throttled vibration requests and the wide-screen test.
#pragma once

class Tavoro {
  public:
    // The mark of one cell; stored by value in the save file.
    enum class CellStatus : int { None = 0, Cross = 1, Yes = 2 };
    // The menu state of a level.
    enum class LevelStatus : int { NotOpen = 0, Solving = 1, Solved = 2 };

    // True when v is the stored value of a CellStatus.
    static constexpr bool isCellStatus(int v) { return v >= 0 && v <= 2; }
};
