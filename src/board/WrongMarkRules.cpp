#include "board/WrongMarkRules.h"

#include <vector>

using CS = Tavoro::CellStatus;

namespace {

// fits[i][k]: the cells from i on can hold runs k.. of the clue (each run after the
// first preceded by at least one empty cell), agreeing with the marks, with cell
// `index` forced to `mark`.
struct Layout {
    std::span<const CS> line;
    std::span<const int> clues;
    int index;
    CS mark;
    bool canFill(int i) const { return line[size_t(i)] != CS::Cross && !(i == index && mark == CS::Cross); }
    bool canEmpty(int i) const { return line[size_t(i)] != CS::Yes && !(i == index && mark == CS::Yes); }
};

} // namespace

bool lineAllows(std::span<const CS> line, std::span<const int> clues, int index, CS mark) {
    const int n = int(line.size()), k = int(clues.size());
    if (index < 0 || index >= n) return false;
    const Layout L{line, clues, index, mark};
    // fits[i * (k + 1) + j]: cells i..n-1 can hold runs j..k-1
    std::vector<char> fits(size_t((n + 1) * (k + 1)), 0);
    auto at = [&](int i, int j) -> char& { return fits[size_t(i * (k + 1) + j)]; };
    at(n, k) = 1;
    for (int i = n - 1; i >= 0; --i) {
        at(i, k) = L.canEmpty(i) && at(i + 1, k);
        for (int j = k - 1; j >= 0; --j) {
            bool ok = L.canEmpty(i) && at(i + 1, j); // cell i empty, the runs start later
            const int len = clues[size_t(j)];
            const int end = i + len; // one past the run
            if (!ok && len > 0 && end <= n) {
                bool run = true;
                for (int c = i; c < end && run; ++c)
                    run = L.canFill(c);
                if (run) {
                    if (end == n) ok = j == k - 1;
                    else ok = L.canEmpty(end) && at(end + 1, j + 1); // the gap after the run
                }
            }
            at(i, j) = ok;
        }
    }
    return at(0, 0);
}

WrongMarkLine wrongMarkLine(std::span<const CS> row, std::span<const int> rowClues, int x, std::span<const CS> column,
                            std::span<const int> columnClues, int y, CS mark) {
    if (!lineAllows(row, rowClues, x, mark)) return WrongMarkLine::Row;
    if (!lineAllows(column, columnClues, y, mark)) return WrongMarkLine::Column;
    return WrongMarkLine::Both;
}
