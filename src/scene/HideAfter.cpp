/*
 * Replaces any pending hide with a fresh timer, so an earlier showing cannot cut this one short.
 */
#include "scene/HideAfter.h"

#include "platform/engine/GameObject.h"

namespace scene {

void HideAfter::onEnable() {
    cancelInvoke(&HideAfter::hide);
    invoke(&HideAfter::hide, seconds);
}

void HideAfter::hide() {
    gameObject().setActive(false);
}

} // namespace scene
