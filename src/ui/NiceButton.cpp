#include "ui/NiceButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/views/View.h"
#include "platform/views/ViewButton.h"

void NiceButton::awake() {
    button = gameObject().getComponent<platform::Button>();
    uiButton = gameObject().getComponent<platform::ViewButton>();
    // Their own tap (press and release) would be a second action for the same touch.
    if (button) button->setEnabled(false);
    if (uiButton) uiButton->setEnabled(false);
}

void NiceButton::onPointerPress(platform::PointerEvent&) {
    if (button) {
        if (!button->interactable()) return;
        button->onClick().invoke();
    }
    if (uiButton) {
        uiButton->setEnabled(true);
        uiButton->click();
        uiButton->setEnabled(false);
    }
}
