#include "board/ClueStrips.h"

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
        RowNumberCounter* counter = strip.getComponent<RowNumberCounter>();
        if (!counter) counter = &strip.addComponent<RowNumberCounter>();
        counters.push_back(counter);
        pool.push_back(&strip);
    }
}
