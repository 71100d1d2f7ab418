// The guided first puzzle's steps as plain data: what each step shows, which row must
// be finished to go on, and the small glide rule that moves the switch and the rows.
#pragma once

#include "ui/Words.h"

#include <optional>
#include <vector>

namespace TutorialSteps {

inline constexpr int kBarCount = 13;     // highlight bars 0..12
inline constexpr int kPointerCount = 6;  // pointer views 0..5
inline constexpr float kGlideSpeed = 10; // units per fixed step for the switch and a sliding row
inline constexpr int kCrossStep = 11;    // the step that asks for seven crosses

struct Bar {
    int index = 0;
    int x = 0, y = 0; // first cell (column, row)
    int count = 1;
};

// What one step shows and sets, on top of the reset every step starts with.
struct StepPlan {
    int passTo = 0;                 // non-zero: the step goes straight on to this one
    std::optional<Words> text;      // the instruction; none keeps the last one
    bool setRowTarget = false;      // rowTarget is meaningful
    int rowTarget = -1;             // row whose clue strip must report done; -1 none
    bool hideAll = false;           // hide every clue strip and every cell first
    std::vector<int> showRows;      // rows whose clue strip and five cells are shown
    bool showColumns = false;       // all column clue strips shown
    int slideRow = -1;              // the row that slides in; -1 none
    std::vector<Bar> bars;          // bars placed
    bool barsShownAtOnce = false;   // the bars show now, not after the slide
    int pointer = -1;               // pointer view shown; -1 none
    int fingerTarget = -1;          // pointer hidden by the first correct mark
    int switchRows = -1;            // the switch's target is 20 + switchRows * cell height; -1 unchanged
    bool switchAtOnce = false;      // the switch jumps to its target
};

StepPlan plan(int step);

// The seven cells to cross at step 11, as (column, row).
struct XY {
    int x = 0, y = 0;
};
const std::vector<XY>& crossCells();

// One glide step from `current` toward `target`, at most `speed`, never past it.
float glide(float current, float target, float speed = kGlideSpeed);

} // namespace TutorialSteps
