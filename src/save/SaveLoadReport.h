// What TavoroSaveManager::Init found, beyond "new record or not": the game reads it
// once after start-up to tell the player about a damaged save or a second copy.
#pragma once

#include <string>

struct SaveLoadReport {
    // Another running copy of the game holds the data folder: nothing was read, and
    // this copy never writes the save file. The game should say so and quit.
    bool alreadyRunning = false;
    // The file existed but could not be read or parsed; a new record was made.
    bool unreadable = false;
    // The file was read, but pairs had to be dropped (a key twice in a map, lists of
    // unequal length); the record holds what could be kept.
    bool repaired = false;
    // Where the original bytes were kept ("" when nothing was kept).
    std::string keptAs;
    // What was wrong, in words (for the log and the player's message).
    std::string reason;
    // Saving is off for this run, so that a file that could not be kept aside is
    // never overwritten (and for a second copy).
    bool savingBlocked = false;

    // True when the player should hear about it.
    bool needsNotice() const { return alreadyRunning || unreadable || repaired; }
};
