// Lays out its object's active children (not those being destroyed) in a grid of
// equal cells, in sibling order, from the upper-left corner: row by row with a fixed
// number of columns, or column by column with a fixed number of rows (a horizontal
// strip). With fitContent it sizes its own rectangle to hold them, as a scroll view's
// content needs. The layout is applied every frame, and at once by apply() (a
// ScrollView applies its content's layout before it measures it).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class GridLayout : public Component {
  public:
    enum class Fill { RowsFirst, ColumnsFirst };

    GridLayout() = default;
    GridLayout(Vec2 cellSize, int count, Fill fill = Fill::RowsFirst)
        : cell_(cellSize), count_(count), fill_(fill) {}

    void setCellSize(Vec2 s) { cell_ = s; }
    Vec2 cellSize() const { return cell_; }
    void setSpacing(Vec2 s) { spacing_ = s; }
    void setPadding(float left, float top) { padLeft_ = left, padTop_ = top; } // from the upper-left corner
    void setCount(int count, Fill fill) { count_ = count, fill_ = fill; }      // columns (RowsFirst) or rows
    void setFitContent(bool on) { fit_ = on; } // size itself to hold the cells

    void apply(); // places the children now
    void update() override { apply(); }

  private:
    Vec2 cell_{100, 100};
    Vec2 spacing_{0, 0};
    float padLeft_ = 0, padTop_ = 0;
    int count_ = 1;
    Fill fill_ = Fill::RowsFirst;
    bool fit_ = false;
};

} // namespace platform
