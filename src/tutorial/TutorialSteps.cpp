/*
 * Holds the guided lesson as data and carries none of it out. plan() fills in only the StepPlan
 * fields a step changes and leaves the others at their defaults, crossCells() supplies the cells
 * for the bars of step 11, and glide() moves a value towards its target one bounded step at a
 * time.
 */
#include "tutorial/TutorialSteps.h"

#include <cmath>

namespace TutorialSteps {

StepPlan plan(int step) {
    StepPlan p;
    switch (step) {
    case 1:
        p.text = Words::Tutorial1;
        p.setRowTarget = true;
        p.rowTarget = -1;
        p.hideAll = true;
        p.showRows = {4};
        p.pointer = 0;
        p.switchRows = 5;
        p.switchAtOnce = true;
        break;
    case 2:
        p.text = Words::Tutorial2;
        p.setRowTarget = true;
        p.rowTarget = 4;
        p.bars = {{0, 0, 4, 5}};
        p.barsShownAtOnce = true;
        p.pointer = 2;
        p.fingerTarget = 2;
        break;
    case 4:
        p.text = Words::Tutorial4;
        p.setRowTarget = true;
        p.rowTarget = 3;
        // Steps 4, 6, 8 and 10 show and slide rows 3, 2, 1 and 0 in turn, with switchRows one
        // above the row number; a change to one of these values needs the others to follow.
        p.showRows = {3};
        p.bars = {{1, 0, 3, 4}};
        p.pointer = 3;
        p.fingerTarget = 3;
        p.switchRows = 4;
        p.slideRow = 3;
        break;
    case 6:
        p.text = Words::Tutorial6;
        p.setRowTarget = true;
        p.rowTarget = 2;
        p.showRows = {2};
        // Each bar reads as index, column, row and length: two cells from column 0 and two from
        // column 3, leaving the gap at (2, 2) that crossCells() lists.
        p.bars = {{2, 0, 2, 2}, {3, 3, 2, 2}};
        p.pointer = 4;
        p.fingerTarget = 4;
        p.switchRows = 3;
        p.slideRow = 2;
        break;
    case 8:
        p.text = Words::Tutorial8;
        p.setRowTarget = true;
        p.rowTarget = 1;
        p.showRows = {1};
        p.bars = {{4, 0, 1, 3}, {5, 4, 1, 1}};
        p.pointer = 5;
        p.fingerTarget = 5;
        p.switchRows = 2;
        p.slideRow = 1;
        break;
    case 10:
        p.text = Words::Tutorial10;
        p.setRowTarget = true;
        p.rowTarget = -1;
        p.showRows = {0};
        p.showColumns = true;
        p.pointer = 1;
        p.switchRows = 1;
        p.slideRow = 0;
        break;
    case 11:
        // Bar indices 6 to 12 continue after the 0 to 5 of the earlier steps. The count of 7 must
        // match the size of crossCells(), as the indexing is not range-checked.
        for (int k = 0; k < 7; ++k)
            p.bars.push_back({6 + k, crossCells()[size_t(k)].x, crossCells()[size_t(k)].y, 1});
        p.barsShownAtOnce = true;
        break;
    case 12:
        p.text = Words::Tutorial12;
        p.pointer = 0;
        break;
    case 13:
        p.setRowTarget = true;
        p.rowTarget = 1; // already done, so the next mark goes on
        break;
    case 3:
    case 5:
    case 7:
    case 9:
        // These steps only name their successor, for example 3 passes to 4.
        p.passTo = step + 1;
        break;
    default:
        break;
    }
    return p;
}

const std::vector<XY>& crossCells() {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<XY> cells{{0, 0}, {1, 0}, {3, 0}, {4, 0}, {3, 1}, {2, 2}, {4, 3}};
    return cells;
}

float glide(float current, float target, float speed) {
    // Landing exactly on the target avoids swinging around it: with speed 1 and target 10, 8.5
    // becomes 9.5 and then 10, not 10.5.
    if (std::fabs(current - target) <= speed) return target;
    return current < target ? current + speed : current - speed;
}

} // namespace TutorialSteps
