/*
 * Runs a tap in a fixed order: the onClick listeners, the views to hide, the views to show, then
 * the graph's node. A refused tap does none of these.
 */
#include "platform/views/ViewButton.h"

#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/views/Graph.h"
#include "platform/views/View.h"

namespace platform {

bool ViewButton::click() {
    if (!isActiveAndEnabled() || !CanvasGroup::interactableAt(gameObject())) return false;
    // Copies: a listener may destroy this button.
    auto hide = hide_;
    auto show = show_;
    std::string node = node_, graphName = graph_;
    bool animated = animated_;
    World& w = world();
    onClick_.invoke();
    for (auto& v : hide)
        if (View* x = v.get()) x->hide(animated);
    // Shows come after hides, so a view in both lists ends up shown.
    for (auto& v : show)
        if (View* x = v.get()) x->show(animated);
    if (!node.empty()) {
        if (Graph* g = Graph::find(w, graphName)) {
            // navigate fails without a connection from the active node; activate then enters the
            // node directly.
            if (!g->navigate(node, animated)) g->activate(node, animated);
        } else {
            w.log().warning("ViewButton: no graph \"" + graphName + "\"");
        }
    }
    return true;
}

void ViewButton::onPointerClick(PointerEvent& e) {
    if (e.button == PointerButton::Primary) click();
}

} // namespace platform
