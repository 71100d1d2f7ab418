// A list of timed pointer events for demos and tests, read from a text file. One
// event a line; blank lines and lines starting with '#' are skipped:
//     SECONDS press X Y         the button goes down at canvas point (X, Y) (y up)
//     SECONDS move X Y          the pointer moves there (a drag while held)
//     SECONDS release X Y       the button comes up there
//     SECONDS tap X Y           press and release
//     SECONDS drag X1 Y1 X2 Y2  press, four moves, release
//     SECONDS tap on NAME       a tap on the centre of the object NAME (a path "a/b" or a name)
//     SECONDS wheel X Y NOTCHES the mouse wheel turned at (X, Y): NOTCHES > 0 away from the
//                               user (shows what lies above), < 0 towards the user
//     SECONDS key NAME          a key press: escape, f11, or a game key (KeyEvent.h:
//                               left right up down tab enter space backspace a..z,
//                               each after an optional "shift+"; shift-released)
// SECONDS is game time since the start; events must not go back in time.
#pragma once

#include "platform/engine/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptEvent {
    enum class Kind { Press, Move, Release, Tap, Drag, Wheel, Key };
    double time = 0;
    Kind kind = Kind::Tap;
    Vec2 a{}, b{};        // drag: from a to b; wheel: at a, b.y notches
    std::string object;   // a target named instead of a point (press, move, release, tap)
    std::string key;      // "escape", "f11" or a KeyEvent name
};

struct PointerScript {
    std::vector<ScriptEvent> events;
    std::string error;    // "script.txt:3: expected ..." when the text is malformed
};

PointerScript parsePointerScript(std::string_view text, std::string_view fileName);

} // namespace platform
