/*
 * Holds back a pop-up's text and button by a remote value: onEnable sets both and restarts the
 * wait, and fixedUpdate then raises the text's alpha, which also serves as the progress.
 */
#include "ui/FadeInTextPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsManager.h"

void FadeInTextPopup::awake() {
    target = gameObject().getComponent<platform::Text>();
}

void FadeInTextPopup::onEnable() {
    const bool delayed = AnalyticsManager::GetRemoteValue("delay_enabled").longValue() == 1;
    if (target) target->setAlpha(delayed ? 0.f : 1.f);
    if (button) button->setInteractable(!delayed);
    startTime = float(world().time());
}

void FadeInTextPopup::fixedUpdate() {
    // Full alpha means finished, so the undelayed case stops here too.
    if (!target || target->alpha() >= 1) return;
    if (!(world().time() - startTime > delay)) {
        world().wakeAt(double(startTime) + double(delay)); // nothing moves until then
        return;
    }
    float a = target->alpha() + 0.1f;
    // Ten steps of 0.1 reach 1 even where the sum falls a hair short of it.
    if (a >= 1 - 1e-4f) {
        a = 1;
        // The button opens only in the step that completes the fade.
        if (button) button->setInteractable(true);
    }
    target->setAlpha(a);
}
