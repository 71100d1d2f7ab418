/*
 * Walks the object tree from the world's root, gathers weak references to the live components that
 * handle pauses, then calls each one whose reference still resolves.
 */
#include "platform/render/ApplicationPause.h"

#include "platform/engine/World.h"

#include <vector>

namespace platform {

namespace {

void collect(GameObject& o, std::vector<Weak<Component>>& out) {
    // An inactive object ends the descent here, so nothing below it is looked at.
    if (!o.activeInHierarchy()) return;
    // The object's own components come before its children's.
    for (auto& c : o.components())
        if (dynamic_cast<ApplicationPauseHandler*>(c.get()) && c->isActiveAndEnabled() && !c->isDestroying())
            out.emplace_back(c.get());
    for (size_t i = 0; i < o.childCount(); ++i) collect(o.child(i), out);
}

} // namespace

int sendApplicationPause(World& world, bool paused) {
    world.log().info(paused ? "application paused" : "application resumed");
    // Collected first: a handler may change the tree.
    std::vector<Weak<Component>> handlers;
    collect(world.root(), handlers);
    int n = 0;
    for (auto& w : handlers)
        if (Component* c = w.get()) {
            dynamic_cast<ApplicationPauseHandler*>(c)->onApplicationPause(paused);
            ++n;
        }
    return n;
}

} // namespace platform
