#include "platform/views/BackHandler.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/views/Graph.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "platform/views/View.h"

#include <vector>

namespace platform {

namespace {

// The handlers in draw order (back to front): a parent before its children, earlier
// siblings before later ones. A view that is hidden or on its way out takes no back.
void collect(GameObject& o, std::vector<Weak<Component>>& out) {
    if (!o.activeInHierarchy()) return;
    if (const View* v = o.getComponent<View>(); v && !v->isVisible()) return;
    for (auto& c : o.components())
        if (dynamic_cast<BackHandler*>(c.get()) && !c->isDestroying() && c->isActiveAndEnabled())
            out.emplace_back(c.get());
    for (size_t i = 0; i < o.childCount(); ++i)
        collect(o.child(i), out);
}

} // namespace

bool sendBack(World& world) {
    // a full-screen ad takes the back as it takes the taps: the game below waits
    if (auto* ads = Services::installedAds(); ads && ads->isShowingFullScreenAd()) return true;
    if (auto* popups = world.findSystem<PopupManager>())
        if (Popup* p = popups->current()) return p->onBack();
    std::vector<Weak<Component>> handlers;
    collect(world.root(), handlers);
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (Component* c = it->get(); c && !c->isDestroying())
            if (dynamic_cast<BackHandler*>(c)->onBack()) return true;
    if (Graph* g = Graph::find(world)) return g->back();
    return false;
}

} // namespace platform
