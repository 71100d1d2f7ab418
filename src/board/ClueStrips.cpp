/*
 * Creates the strips of one side, repositions them after a layout change and writes clue numbers
 * into them. A counter's index in its list is its column or row number, and all three steps rely
 * on that, so building comes first and the lists keep their order.
 */
#include "board/ClueStrips.h"

#include "board/LineCheck.h"
#include "board/RowNumberCounter.h"

void buildClueStrips(platform::GameObject& board, const platform::Template* tpl, ClueStripSide side, int count,
                     const BoardLayout& L, std::vector<RowNumberCounter*>& counters,
                     std::vector<platform::GameObject*>& pool) {
    const bool columns = side == ClueStripSide::Columns;
    for (int i = 0; i < count; ++i) {
        platform::GameObject& strip = tpl ? board.world().instantiate(*tpl, &board)
                                          : board.world().createObject(columns ? "ColumnStrip" : "RowStrip", &board);
        strip.rect().scale = {1, 1, 1};
        strip.rect().anchoredPosition = columns ? L.columnStripPosition(i) : L.rowStripPosition(i);
        strip.rect().sizeDelta = columns ? L.columnStripSize() : L.rowStripSize();
        // A template may already carry a counter, so one is added only when it is missing.
        RowNumberCounter* counter = strip.getComponent<RowNumberCounter>();
        if (!counter) counter = &strip.addComponent<RowNumberCounter>();
        // Appends without clearing: the list must be empty on entry, or strip i would no longer
        // sit at index i for the later placing and filling.
        counters.push_back(counter);
        pool.push_back(&strip);
    }
}

void placeClueStrips(ClueStripSide side, const BoardLayout& L, const std::vector<RowNumberCounter*>& counters) {
    const bool columns = side == ClueStripSide::Columns;
    for (size_t i = 0; i < counters.size(); ++i) {
        // A null entry is skipped but still uses up its index, so the strips after it keep their
        // places.
        if (!counters[i]) continue;
        auto& rt = counters[i]->gameObject().rect();
        rt.anchoredPosition = columns ? L.columnStripPosition(int(i)) : L.rowStripPosition(int(i));
        rt.sizeDelta = columns ? L.columnStripSize() : L.rowStripSize();
    }
}

void fillClueStrips(const BoardClues& clues, const std::vector<RowNumberCounter*>& rows,
                    const std::vector<RowNumberCounter*>& columns, int fontSize) {
    // Stops at the shorter of the two lists, so spare strips or spare clue lines are left alone.
    for (size_t r = 0; r < clues.rows.size() && r < rows.size(); ++r) {
        const auto& v = clues.rows[r];
        if (v.empty()) rows[r]->AddNumber(0, false, fontSize);
        for (int n : v)
            rows[r]->AddNumber(n, false, fontSize);
    }
    for (size_t c = 0; c < clues.cols.size() && c < columns.size(); ++c) {
        const auto& v = clues.cols[c];
        if (v.empty()) columns[c]->AddNumber(0, false, fontSize);
        // Walks backwards: a column whose clues are {3, 1} is sent as 1, then 3.
        for (auto it = v.rbegin(); it != v.rend(); ++it)
            columns[c]->AddNumber(*it, true, fontSize);
    }
}
