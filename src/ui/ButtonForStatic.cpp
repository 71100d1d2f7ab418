/*
 * Makes vibration the button's one run-time tap action; a listener added before start is dropped,
 * a later one stays.
 */
#include "ui/ButtonForStatic.h"

#include "board/Tavoro.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

void ButtonForStatic::start() {
    auto* button = gameObject().getComponent<platform::Button>();
    if (!button) return;
    button->onClick().removeAllListeners();
    button->onClick().addListener([] { Tavoro::DoFeelVibration(); });
}
