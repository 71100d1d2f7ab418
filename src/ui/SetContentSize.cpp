#include "ui/SetContentSize.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/GridLayout.h"

void SetContentSize::start() {
    auto* grid = gameObject().getComponent<platform::GridLayout>();
    if (!grid) return;
    // The rectangle's width, not its anchors' span: anchors are fractions of the
    // parent and would give cells a fraction of a unit wide.
    const float w = gameObject().size().x / 3;
    grid->setCellSize({w, w});
}
