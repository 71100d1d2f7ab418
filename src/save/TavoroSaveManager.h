// Holds the one save record of the run and keeps it in "savedata.json" in the data
// folder. Init loads it (or makes a new one) once at start; every part of the game
// changes SaveData() in place and calls Save(), which rewrites the whole file.
//
// A save replaces the file atomically (temporary beside it, flushed, renamed over),
// so a crash leaves the old or the new complete file. A save that fails leaves the
// file as it was, keeps the record, logs why and returns false; the next one writes
// everything. A file that cannot be read is moved aside under
// "savedata.json.unreadable-<UTC yyyyMMdd-HHmmss>", never overwritten. While the game
// runs it holds a lock in the data folder; a second copy reads and writes nothing.
// Everything here runs on the main thread.
#pragma once

#include "board/Tavoro.h"
#include "board/TavoroProgressData.h"
#include "platform/storage/AtomicFile.h"
#include "save/SaveLoadReport.h"
#include "save/SaveUserPropertySink.h"
#include "save/TavoroSaveData.h"

#include <string>

class TavoroLevel;

class TavoroSaveManager {
  public:
    TavoroSaveManager() = delete;

    // --- The record ---
    // The one record of this run. Before Init it is a new default record that Save
    // will not write (an unread file is never overwritten).
    static TavoroSaveData& SaveData();
    // Loads the record from the file, or makes a new one; true when it made a new one.
    static bool Init();
    // Writes the whole record over the file; false (and logged) when nothing was written.
    static bool Save();
    // Replaces the record with a new default one and saves at once.
    static void ResetAll();

    // --- Paths ---
    static std::string GetFilePath(const std::string& fileName);   // data folder + "/" + name
    static std::string GetSaveDataFilePath();                       // the path of "savedata.json"

    // --- Queries ---
    static bool HasProgressData(int levelNo);
    // A copy of the level's stored progress when its grid has the answer's row count;
    // otherwise drops a stale entry (without saving) and returns a fresh record of
    // the answer's size with nHeart lives, which is not put into the map.
    static TavoroProgressData GetProgressData(int levelNo, const TavoroLevel& answer, int nHeart);
    // Solved if the solved map has it, else Solving if it has progress, else NotOpen.
    static Tavoro::LevelStatus GetLevelStatus(int levelNo);
    // The ownership map's value for the picture, false when it has none.
    static bool GetPurchaseStatus(const std::string& imageName);

    // --- Beyond the record ---
    static const SaveLoadReport& LoadReport();                  // what the last Init found
    static void SetUserPropertySink(SaveUserPropertySink sink);  // receives "coin" on every save
    static constexpr platform::FlushPolicy kFlushPolicy = platform::FlushPolicy::File;
    static constexpr const char* kFileName = "savedata.json";
    static constexpr const char* kLockFileName = "tavoro.lock";
    // The largest save file read: a record of every level in progress is far smaller.
    static constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20;
};
