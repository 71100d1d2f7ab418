/*
 * Forwards pointer events to the EventSystem, using held_ and button_ to pair a press with its own
 * release.
 */
#include "platform/ui/PointerGate.h"

#include "platform/ui/EventSystem.h"

namespace platform {

bool PointerGate::pass(EventSystem& input, Kind kind, Vec2 p, PointerButton button) {
    switch (kind) {
    case Kind::Press:
        if (held_) return false;
        input.queuePress(p, button);
        held_ = true, button_ = button;
        return true;
    case Kind::Move:
        input.queueMove(p);
        return true;
    case Kind::Release:
        // With Primary held, another button's release leaves the press in place.
        if (!held_ || button != button_) return false;
        input.queueRelease(p);
        held_ = false;
        return true;
    }
    return false;
}

} // namespace platform
