// What TavoroSaveManager::Init found, beyond "new record or not": the game reads it
// once after start-up to tell the player about a damaged save or a second copy.
#pragma once

#include <string>
#include <vector>

struct SaveLoadReport {
    // Another running copy of the game holds the data folder: nothing was read, and
    // this copy never writes the save file. The game should say so and quit.
    bool alreadyRunning = false;
    // The file existed but could not be read or parsed; a new record was made.
    bool unreadable = false;
    // The file was read, but entries had to be dropped (a value of the wrong type, a
    // progress record that does not fit its grid, a key twice in a map, lists of
    // unequal length) or changed (a number brought into its range); the record holds
    // what could be kept.
    bool repaired = false;
    std::vector<std::string> dropped;   // each entry left out, with where and why
    std::vector<std::string> changed;   // each entry kept in another form
    // The file is larger than the game reads; it was left untouched and not read.
    bool tooLarge = false;
    // Where the original bytes were kept ("" when nothing was kept).
    std::string keptAs;
    // What was wrong, in words (for the log and the player's message).
    std::string reason;
    // Saving is off for this run, so that a file that could not be kept aside is
    // never overwritten (and for a second copy).
    bool savingBlocked = false;
    // The single-copy lock could not be taken (tavoro.lock is a folder, the folder is
    // read-only, ...): this copy cannot know it is alone, so it runs without saving.
    bool lockUnavailable = false;

    // True when the player should hear about it.
    bool needsNotice() const { return alreadyRunning || unreadable || repaired || tooLarge || lockUnavailable; }
};
