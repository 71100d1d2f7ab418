// The colours by which the board tells its states: a wrong mark, a cell a hint opens,
// the lesson's cells to fill, a clue number its line confirms, a completed line. Two
// sets: the usual one, and a colour-blind-safe one (the option `enable_safe_palette`)
// that tells "wrong" from "right" by orange and blue, never by red and green, from a
// palette chosen to stay apart for every kind of colour vision.
//
//     cell.errorImage->setColor(StatePalette::current().wrongMark.withAlpha(0.2f));
#pragma once

#include "platform/engine/Math.h"

struct StatePalette {
    platform::Color wrongMark;    // the flash over a wrong mark (the alpha is the flash's)
    platform::Color hintFlash;    // the glow over a cell a hint opens
    platform::Color reveal;       // the lesson's frame round the cells to fill next
    platform::Color confirmFlash; // a clue number as its line confirms it
    platform::Color confirmed;    // a confirmed clue number and its slash (alpha included)
    platform::Color lineDone;     // the check mark of a completed line
    platform::Color lessonLine;   // the lesson's highlight of the line to fill (alpha included)

    static const StatePalette& normal();
    static const StatePalette& safe();
    static const StatePalette& of(bool safePalette); // safe() when set, else normal()
    static bool SafeOn();                            // the save record's option now
    static const StatePalette& current();            // of(SafeOn())
};
