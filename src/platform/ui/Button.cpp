/*
 * Turns a primary click, or a click() from code, into a sound and the onClick event, provided the
 * button is enabled and interactable and its canvas groups allow it. Changes to the state, the
 * colours or the target retint the target graphic at once.
 */
#include "platform/ui/Button.h"
#include "platform/audio/Audio.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

Button::Button() {
    target_ = gameObject().getComponent<Graphic>();
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    applyColor();
}

void Button::setNormalColor(Color c) {
    normal_ = c;
    applyColor();
}

void Button::setDisabledColor(Color c) {
    disabled_ = c;
    applyColor();
}

void Button::setTargetGraphic(Graphic* g) {
    target_ = g;
    applyColor();
}

void Button::applyColor() {
    // The state's colour tints the graphic; the graphic's own colour is kept.
    if (Graphic* g = target_.get()) g->setTint(interactable_ ? normal_ : disabled_);
}

bool Button::click() {
    // A canvas group can block the tap without changing interactable_, so the disabled colour does
    // not show then.
    if (!isActiveAndEnabled() || !interactable_ || !CanvasGroup::interactableAt(gameObject())) return false;
    Audio::play(world(), SoundEffect::Button);
    onClick_.invoke();
    return true;
}

void Button::onPointerClick(PointerEvent& e) {
    if (e.button != PointerButton::Primary) return;
    click();
}

} // namespace platform
