// Game-wide enumerations and small shared helpers: the mark of a cell, the menu
// state of a level, the throttled vibration requests and the wide-screen test.
#pragma once

class Tavoro {
  public:
    Tavoro() = delete;

    // The mark of one cell; stored by value in the save file.
    enum class CellStatus : int { None = 0, Cross = 1, Yes = 2 };
    // The menu state of a level.
    enum class LevelStatus : int { NotOpen = 0, Solving = 1, Solved = 2 };

    // True when v is the stored value of a CellStatus.
    static constexpr bool isCellStatus(int v) { return v >= 0 && v <= 2; }

    // --- Vibration ---
    // The three kinds the game asks for: a correct mark, a wrong mark, a completed
    // line or a reward. They make the same request; callers pick one by meaning.
    static void DoFeelVibration();
    static void DoErrorVibration();
    static void DoSuccessVibration();
    // One pulse unless another was requested within 1 ms of game time; silent when
    // the vibration option is off. The argument is accepted and not used.
    static void Vibrate(int milliseconds);
    // Game time of the last pulse actually requested; -1 before the first.
    static float pastTime;

    // --- Screen ---
    // A wide screen (width / height > 0.74), as on a tablet.
    static bool IsIPad();
};
