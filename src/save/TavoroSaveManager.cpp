#include "save/TavoroSaveManager.h"

#include "board/TavoroLevel.h"
#include "platform/engine/World.h"
#include "platform/storage/FileOps.h"
#include "platform/storage/InstanceLock.h"
#include "save/SaveJsonReader.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace {

struct ManagerState {
    std::optional<TavoroSaveData> data;
    bool initialised = false;        // Init has run in this world
    bool noFolder = false;           // the world has no data folder: nothing goes to disk
    SaveLoadReport report;
    platform::InstanceLock lock;
    SaveUserPropertySink sink;
    bool toldNotWriting = false;     // "not writing" is logged once, not on every save
};

ManagerState& state() {
    static ManagerState s;
    static const bool hooked = [] {
        platform::World::addResetHook("TavoroSaveManager", [] {
            ManagerState& st = state();
            st.data.reset();
            st.initialised = false;
            st.noFolder = false;
            st.report = {};
            st.lock.release();
            st.sink = nullptr;
            st.toldNotWriting = false;
        });
        return true;
    }();
    (void)hooked;
    return s;
}

std::string dataFolder() {
    platform::World* w = platform::World::current();
    return w ? w->dataDir().string() : std::string();
}

platform::DateTime utcNow() {
    platform::World* w = platform::World::current();
    return w ? w->utcNow() : platform::DateTime{};
}

// "savedata.json.unreadable-20260101-120000", with "-2", "-3", ... when that name is taken.
std::string asideName(const std::string& path) {
    const std::string base = path + ".unreadable-" + utcNow().format("yyyyMMdd-HHmmss");
    std::string name = base;
    for (int n = 2; platform::pathExists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// The file exists but is no save record: move it aside, start a new record.
void setAsideUnreadable(ManagerState& s, const std::string& path, const std::string& reason) {
    s.report.unreadable = true;
    if (s.report.lockUnavailable) {
        // This run writes nothing, so the file stays where it is.
        s.report.reason += "; the save file is unreadable (" + reason + ") and left as it is";
        platform::log().warning("SaveData unreadable (" + reason + "): left as it is, as this run writes nothing");
        s.data.emplace();
        return;
    }
    s.report.reason = reason;
    const std::string aside = asideName(path);
    platform::WriteOutcome moved = platform::renameNoReplace(path, aside);
    if (moved.ok()) {
        s.report.keptAs = aside;
        platform::log().warning("SaveData unreadable (" + reason + "): kept as " + aside +
                                "; a new record is made");
    } else {
        s.report.savingBlocked = true;
        platform::log().error("SaveData unreadable (" + reason + ") and it could not be kept aside (" +
                              moved.describe() + "): saving is off for this run so that " + path +
                              " is not overwritten");
    }
    s.data.emplace();
}

// The file was read but entries were dropped or changed: keep a copy of the original
// bytes before the next save rewrites it.
void keepCopyOfRepaired(ManagerState& s, const std::string& path, const std::string& bytes,
                        const SaveJsonReader& reader) {
    s.report.repaired = true;
    s.report.dropped = reader.faults();
    s.report.changed = reader.repairs();
    if (s.report.lockUnavailable) {
        // Nothing is written this run, so the original needs no copy.
        for (const std::string& f : reader.faults()) s.report.reason += "; " + f + " (dropped)";
        for (const std::string& r : reader.repairs()) s.report.reason += "; " + r;
        platform::log().warning("SaveData repaired in memory: " + s.report.reason);
        return;
    }
    for (const std::string& f : reader.faults())
        s.report.reason += (s.report.reason.empty() ? "" : "; ") + f + " (dropped)";
    for (const std::string& r : reader.repairs()) s.report.reason += (s.report.reason.empty() ? "" : "; ") + r;
    const std::string aside = asideName(path);
    platform::WriteOutcome copied = platform::writeNewFile(aside, bytes);
    if (copied.ok()) {
        s.report.keptAs = aside;
        platform::log().warning("SaveData repaired (" + s.report.reason + "): the original is kept as " + aside);
    } else {
        s.report.savingBlocked = true;
        platform::log().error("SaveData repaired (" + s.report.reason + ") but the original could not be copied (" +
                              copied.describe() + "): saving is off for this run so that " + path +
                              " is not overwritten");
    }
}

} // namespace

TavoroSaveData& TavoroSaveManager::SaveData() {
    ManagerState& s = state();
    if (!s.data) s.data.emplace();
    return *s.data;
}

std::string TavoroSaveManager::GetFilePath(const std::string& fileName) { return dataFolder() + "/" + fileName; }

std::string TavoroSaveManager::GetSaveDataFilePath() { return GetFilePath(kFileName); }

bool TavoroSaveManager::Init() {
    ManagerState& s = state();
    platform::Log& log = platform::log();
    s.initialised = true;
    s.report = {};
    s.toldNotWriting = false;
    s.noFolder = dataFolder().empty();
    const std::string path = GetSaveDataFilePath();

    if (s.noFolder) {
        log.warning("No data folder: the save record is kept in memory only");
        s.data.emplace();
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataFolder(), ec);
    if (std::filesystem::exists(dataFolder(), ec) && !std::filesystem::is_directory(dataFolder(), ec)) {
        s.report.lockUnavailable = true;
        s.report.savingBlocked = true;
        s.report.reason = "the data folder " + dataFolder() +
                          " is a file, not a folder: this run does not save (move the file away, or choose "
                          "another folder with --data-dir)";
        log.error("The data folder " + dataFolder() + " is a file, not a folder: the save record is kept in memory only");
        s.data.emplace();
        return true;
    }

    // One running copy owns the folder; the lock is kept until the world goes.
    switch (s.lock.acquire(GetFilePath(kLockFileName))) {
    case platform::InstanceLock::Result::Acquired:
        break;
    case platform::InstanceLock::Result::HeldElsewhere:
        s.report.alreadyRunning = true;
        s.report.savingBlocked = true;
        s.report.reason = "the game is already running";
        log.error("The game is already running (" + GetFilePath(kLockFileName) +
                  " is locked): this copy does not read or write " + path);
        s.data.emplace();
        return true;
    case platform::InstanceLock::Result::Failed: {
        // Without the lock this copy cannot know it is alone, and two copies writing
        // one file lose each other's progress: it reads the record but never writes.
        const int e = s.lock.error();
        std::string what = GetFilePath(kLockFileName) + " cannot be used (" + std::strerror(e) + ")";
        std::string fix;
        if (std::filesystem::is_directory(GetFilePath(kLockFileName), ec))
            fix = "it is a folder; remove it";
        else if (e == EACCES || e == EROFS || e == EPERM)
            fix = "the data folder " + dataFolder() + " is not writable; make it writable";
        else
            fix = "check the data folder " + dataFolder();
        s.report.lockUnavailable = true;
        s.report.savingBlocked = true;
        s.report.reason = what + ": this run does not save (" + fix + ", then start the game again)";
        log.error("Cannot lock " + what + ": this run reads the save but writes nothing (" + fix + ")");
        break;
    }
    }

    // A temporary left by a save that was cut short is never the record.
    const std::string temp = platform::temporaryPathFor(path);
    if (!s.report.lockUnavailable && platform::pathExists(temp) && platform::fileOps().unlink(temp) == 0)
        log.info("Removed an unfinished save: " + temp);

    platform::ReadOutcome read = platform::readFile(path, kMaxFileBytes);
    if (!read.exists) {
        log.info("No SaveData. create: " + path);
        s.data.emplace();
        return true;
    }
    log.info("Load SaveData: " + path);
    if (read.error == EFBIG) {
        // Far larger than any record the game writes, but it may still be the player's:
        // it is left where it is, untouched, and this run keeps its record in memory.
        s.report.tooLarge = true;
        s.report.savingBlocked = true;
        if (!s.report.reason.empty()) s.report.reason += "; ";
        s.report.reason += "the save file is larger than " + std::to_string(kMaxFileBytes >> 20) +
                          " MB; it is left as it is and this run saves nothing (move it away to start again)";
        log.error("SaveData not read: " + path + " is larger than " + std::to_string(kMaxFileBytes >> 20) +
                  " MB; it is left untouched and saving is off for this run");
        s.data.emplace();
        return true;
    }
    if (!read.ok()) {
        setAsideUnreadable(s, path, std::string("cannot read it: ") + std::strerror(read.error));
        return true;
    }
    // The record itself is not logged: the log is for faults, and it stays small.
    log.info("Read " + std::to_string(read.bytes.size()) + " bytes");

    // The parser stops at a NUL byte as if the text ended there, so a file with one
    // would load its head and lose the rest on the next save. No JSON text holds one.
    if (read.bytes.find('\0') != std::string::npos) {
        setAsideUnreadable(s, path, "holds NUL bytes");
        return true;
    }
    auto json = nlohmann::ordered_json::parse(read.bytes, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        setAsideUnreadable(s, path, "not valid JSON");
        return true;
    }
    if (!json.is_object()) {
        setAsideUnreadable(s, path, std::string("expected a JSON object, found ") + json.type_name());
        return true;
    }
    // Entry by entry: what cannot be read is dropped and named, the rest is kept.
    SaveJsonReader reader;
    TavoroSaveData loaded;
    fromJson(json, loaded, reader);
    // The three repairs for older files. Missing members already keep their defaults
    // (an empty log, three empty walls, an empty ownership map); these lines say so
    // where a reader would look for them.
    if (!SaveJsonReader::member(json, "solved_log")) loaded.solved_log.clear();
    if (!SaveJsonReader::member(json, "museum_put")) loaded.museum_put = {"", "", ""};
    if (!SaveJsonReader::member(json, "purchased_level_serialization")) loaded.purchased_level.clear();

    if (!reader.ok() || !reader.repairs().empty()) keepCopyOfRepaired(s, path, read.bytes, reader);
    s.data = std::move(loaded);
    log.info(std::to_string(s.data->coin));
    return false;
}

bool TavoroSaveManager::Save() {
    ManagerState& s = state();
    TavoroSaveData& data = SaveData();
    const std::string text =
        toJson(data).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    bool written = false;
    const char* notWriting = nullptr;
    if (!s.initialised) notWriting = "Save before Init: the file has not been read, so it is not written";
    else if (s.report.savingBlocked) notWriting = "Saving is off for this run: nothing is written";
    else if (s.noFolder) notWriting = "No data folder: nothing is written";

    if (notWriting) {
        if (!s.toldNotWriting) platform::log().warning(notWriting);
        s.toldNotWriting = true;
    } else {
        const std::string path = GetSaveDataFilePath();
        platform::WriteOutcome out = platform::replaceFile(path, text, kFlushPolicy);
        written = out.ok();
        if (!written) {
            std::string hint;
            if (out.error == EACCES || out.error == EPERM || out.error == EROFS)
                hint = ": the data folder cannot be written; make it writable";
            else if (out.error == ENOSPC || out.error == EDQUOT)
                hint = ": the disk is full; free some space";
            platform::log().error("Save SaveData failed: " + out.describe() + " (" + path + ")" + hint);
        }
    }
    if (s.sink) s.sink("coin", std::to_string(data.coin));
    return written;
}

void TavoroSaveManager::ResetAll() {
    state().data.emplace();
    Save();
}

bool TavoroSaveManager::HasProgressData(int levelNo) { return SaveData().progress_data.count(levelNo) > 0; }

TavoroProgressData TavoroSaveManager::GetProgressData(int levelNo, const TavoroLevel& answer, int nHeart) {
    auto& progress = SaveData().progress_data;
    auto it = progress.find(levelNo);
    if (it != progress.end()) {
        if (it->second.field.rows() == answer.Height() && it->second.field.cols() == answer.Width())
            return it->second;
        // The level changed size since this was stored (or the record was edited to
        // another width): its marks no longer fit.
        progress.erase(it);
    }
    return TavoroProgressData(answer, nHeart);
}

Tavoro::LevelStatus TavoroSaveManager::GetLevelStatus(int levelNo) {
    const TavoroSaveData& d = SaveData();
    if (d.solved_level.count(levelNo)) return Tavoro::LevelStatus::Solved;
    if (d.progress_data.count(levelNo)) return Tavoro::LevelStatus::Solving;
    return Tavoro::LevelStatus::NotOpen;
}

bool TavoroSaveManager::GetPurchaseStatus(const std::string& imageName) {
    const auto& owned = SaveData().purchased_level;
    auto it = owned.find(imageName);
    return it != owned.end() && it->second;
}

const SaveLoadReport& TavoroSaveManager::LoadReport() { return state().report; }

void TavoroSaveManager::SetUserPropertySink(SaveUserPropertySink sink) { state().sink = std::move(sink); }
