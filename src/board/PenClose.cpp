/*
 * Turns a press on the switch into a request to the board and shows the tool the board settles on.
 * doToggle changes nothing here itself: it reads target, asks the field for the other mode, and
 * the look follows only through setPen. setPen stores the target and start time, from which
 * fixedUpdate places the circle.
 */
#include "board/PenClose.h"

#include "board/TavoroField.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <algorithm>

using CS = Tavoro::CellStatus;

void PenClose::start() {
    if (BackCircle) circlePos = &BackCircle->rect();
}

void PenClose::setPen(CS pen, bool vibration) {
    if (pen != target && vibration) Tavoro::DoFeelVibration();
    moving = true;
    target = pen;
    startTime = float(world().time());
    setButtonColor(penButton, penSprite, pen == CS::Yes);
    setButtonColor(batsuButton, batsuSpite, pen == CS::Cross);
}

void PenClose::setButtonColor(platform::Button* button, platform::Image* icon, bool isActive) {
    if (!button) return;
    button->setNormalColor(platform::Color::white().withAlpha(isActive ? 1.f : 0.f));
    if (icon) icon->setColor(platform::Color::white().withAlpha(isActive ? 1.f : 0.5f));
}

void PenClose::onPointerPress(platform::PointerEvent&) {
    doToggle();
}

void PenClose::doToggle() {
    if (!field) return;
    if (target == CS::Yes)
        field->toBatsuMode();
    else
        field->toPenMode();
}

void PenClose::fixedUpdate() {
    if (!moving || !circlePos) return;
    // Halfway through a 0.1 s slide to the pen, p is 0.5 and x is -79.74 + 171.64 * 0.5 = 6.08.
    const float p = std::clamp((float(world().time()) - startTime) / duration, 0.f, 1.f);
    const float from = target == CS::Yes ? Left : Right;
    const float to = target == CS::Yes ? Right : Left;
    circlePos->anchoredPosition.x = from + (to - from) * p;
}
