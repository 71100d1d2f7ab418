#include "platform/ui/GridLayout.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace platform {

void GridLayout::apply() {
    GameObject& self = gameObject();
    int n = 0;
    // Entries hidden, or removed this frame (freed at its end), take no cell.
    auto takesCell = [](const GameObject& c) { return c.activeSelf() && !c.isDestroying(); };
    for (size_t i = 0; i < self.childCount(); ++i)
        if (takesCell(self.child(i))) ++n;
    int per = std::max(1, count_);
    int lines = (n + per - 1) / per;
    int cols = fill_ == Fill::RowsFirst ? std::min(n, per) : lines;
    int rows = fill_ == Fill::RowsFirst ? lines : std::min(n, per);
    if (fit_) {
        // Only the size beyond the anchors' span changes, so stretched sides keep stretching.
        Vec2 want{padLeft_ * 2 + float(cols) * cell_.x + float(std::max(cols - 1, 0)) * spacing_.x,
                  padTop_ * 2 + float(rows) * cell_.y + float(std::max(rows - 1, 0)) * spacing_.y};
        Vec2 now = self.size();
        self.rect().sizeDelta = self.rect().sizeDelta + (want - now);
    }
    int k = 0;
    for (size_t i = 0; i < self.childCount(); ++i) {
        GameObject& c = self.child(i);
        if (!takesCell(c)) continue;
        int col = fill_ == Fill::RowsFirst ? k % per : k / per;
        int row = fill_ == Fill::RowsFirst ? k / per : k % per;
        ++k;
        RectTransform& r = c.rect();
        r.setAnchors({0, 1});
        r.sizeDelta = cell_;
        // The child's pivot lands where it belongs inside its cell.
        r.anchoredPosition = {padLeft_ + float(col) * (cell_.x + spacing_.x) + r.pivot.x * cell_.x,
                              -(padTop_ + float(row) * (cell_.y + spacing_.y)) - (1 - r.pivot.y) * cell_.y};
    }
}

} // namespace platform
