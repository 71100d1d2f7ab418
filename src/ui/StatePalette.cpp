#include "ui/StatePalette.h"

#include "save/TavoroSaveManager.h"

using platform::Color;

const StatePalette& StatePalette::normal() {
    static const StatePalette p{
        Color(0.8f, 0, 0),            // red
        Color::hex(0xFFE08A),         // warm yellow
        Color::hex(0xF0B540),         // gold
        Color(0.1f, 0.65f, 1.f),      // light blue
        Color(0, 0, 0, 0.5f),         // grey: the number at half strength
        Color::hex(0x3E9E98),         // the game's teal
        Color::hex(0x3E9E98, 0.25f),  // a teal wash
    };
    return p;
}

// Vermilion for "wrong", blues for the rest (what to fill next, a hint's cells, what
// is done): vermilion and blue stay apart with any one kind of cone missing, and the
// blues differ from the dark ink in lightness too.
const StatePalette& StatePalette::safe() {
    static const StatePalette p{
        Color::hex(0xD55E00),        // vermilion
        Color::hex(0x56B4E9),        // sky blue
        Color::hex(0x0072B2),        // blue
        Color::hex(0x56B4E9),        // sky blue
        Color::hex(0x0072B2),        // blue, at full strength: struck and coloured
        Color::hex(0x0072B2),        // blue
        Color::hex(0x0072B2, 0.22f), // a blue wash
    };
    return p;
}

const StatePalette& StatePalette::of(bool safePalette) {
    return safePalette ? safe() : normal();
}

bool StatePalette::SafeOn() {
    return TavoroSaveManager::SaveData().option.enable_safe_palette;
}

const StatePalette& StatePalette::current() {
    return of(SafeOn());
}
