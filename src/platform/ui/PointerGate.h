// What a window's mouse or a page's pointer hands the event system: one button at a
// time drives the pointer, so another button while one is held, or letting go of one
// that is not, is ignored.
#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/PointerEvent.h"

namespace platform {

class EventSystem;

class PointerGate {
  public:
    enum class Kind { Press, Move, Release };
    // Queues the event on `input` unless it is one to ignore; false then.
    bool pass(EventSystem& input, Kind kind, Vec2 canvasPoint, PointerButton button = PointerButton::Primary);
    bool held() const { return held_; } // a button is down

  private:
    bool held_ = false;
    PointerButton button_ = PointerButton::Primary;
};

} // namespace platform
