// Whole-file writes that a crash cannot tear. The bytes go to a temporary file beside
// the target, which is flushed to disk and then renamed over the target; rename(2) is
// atomic, so after a crash or power cut the target holds either its previous or its
// new complete content. A write that fails leaves the target byte-identical and
// removes the temporary.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// How far a replace waits for the disk.
enum class FlushPolicy {
    None,          // rename only: survives a killed process, not a power cut
    File,          // the temporary's data reach the disk before the rename (the game's choice)
    FileAndFolder, // and the folder is flushed after the rename, so the new name is durable too
};

// What a write did. error is 0 on success, else the errno of the first failing step.
struct WriteOutcome {
    int error = 0;
    const char* step = "";          // "open", "write", "flush", "close", "rename", "flush folder"
    bool temporaryLeft = false;     // the temporary could not be removed after a failure
    bool ok() const { return error == 0; }
    std::string describe() const;   // "write: No space left on device"
};

// The temporary a replace of `target` writes first: target + ".tmp".
std::string temporaryPathFor(const std::string& target);

// Replaces `target` with `bytes` as described at the top of this file.
WriteOutcome replaceFile(const std::string& target, std::string_view bytes, FlushPolicy flush);

// Writes `bytes` to a file that must not exist yet (O_EXCL), flushed; used to keep a
// copy of a damaged file. A failure removes what it created.
WriteOutcome writeNewFile(const std::string& path, std::string_view bytes);

// Renames `from` to `to` unless `to` exists (then error EEXIST and nothing moves).
WriteOutcome renameNoReplace(const std::string& from, const std::string& to);

// --- Reading ---
struct ReadOutcome {
    bool exists = false;            // false only when there is no file at all (ENOENT)
    int error = 0;                  // errno of a failed read of a file that exists
    std::string bytes;
    bool ok() const { return exists && error == 0; }
};

// Reads a whole file. Files longer than maxBytes count as unreadable (EFBIG).
ReadOutcome readFile(const std::string& path, std::size_t maxBytes = 64u << 20);

// True when something (file, folder, link) exists at `path`.
bool pathExists(const std::string& path);

} // namespace platform
