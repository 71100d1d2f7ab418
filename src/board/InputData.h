// One run of Yes marks found in a line while checking it: cells [from, to) along
// the line, and whether both its ends are closed (a Cross or the line's edge).
#pragma once

struct InputData {
    int from = 0;            // index of the run's first cell along the line
    int to = 0;              // index just after the run's last cell
    bool crossSided = false; // closed by a Cross or the edge on both sides
    int length() const { return to - from; }
    bool operator==(const InputData&) const = default;
};
