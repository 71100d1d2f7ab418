/*
 * Both functions climb the parent chain anew on each call and skip disabled groups, so enabled
 * groups of 0.5 and 0.5 with a disabled 0 between them give 0.25.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace platform {

float CanvasGroup::alphaOf(const GameObject& object) {
    float a = 1;
    for (const GameObject* o = &object; o; o = o->parent())
        for (CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha();
    return a;
}

bool CanvasGroup::interactableAt(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable()) return false;
    return true;
}

} // namespace platform
