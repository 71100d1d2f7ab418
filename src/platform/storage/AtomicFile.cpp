#include "platform/storage/AtomicFile.h"

#include "platform/storage/FileOps.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes all of `bytes`, however the kernel splits them.
int writeAll(FileOps& ops, int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        size_t written = 0;
        if (int e = ops.write(fd, bytes.data() + done, bytes.size() - done, written)) return e;
        // A write that takes nothing and reports no error would loop for ever.
        if (written == 0) return EIO;
        done += written;
    }
    return 0;
}

WriteOutcome failed(const char* step, int error) {
    WriteOutcome out;
    out.step = step;
    out.error = error;
    return out;
}

// After a failure: drop the descriptor and the half-written file.
void abandon(FileOps& ops, int fd, const std::string& path, WriteOutcome& out) {
    if (fd >= 0) ops.close(fd);
    int e = ops.unlink(path);
    if (e != 0 && e != ENOENT) out.temporaryLeft = true;
}

int flushFolder(FileOps& ops, const std::string& path) {
    int fd = -1;
    if (int e = ops.open(folderOf(path), O_RDONLY | O_DIRECTORY, 0, fd)) return e;
    int e = ops.flush(fd);
    ops.close(fd);
    return e;
}

} // namespace

std::string WriteOutcome::describe() const {
    if (ok()) return "ok";
    std::string text = std::string(step) + ": " + std::strerror(error);
    if (temporaryLeft) text += " (the temporary file could not be removed)";
    return text;
}

std::string temporaryPathFor(const std::string& target) { return target + ".tmp"; }

WriteOutcome replaceFile(const std::string& target, std::string_view bytes, FlushPolicy flush) {
    FileOps& ops = fileOps();
    const std::string temp = temporaryPathFor(target);
    int fd = -1;
    // O_NOFOLLOW: a link planted under the temporary's name is never written through.
    if (int e = ops.open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0644, fd)) {
        WriteOutcome out = failed("open", e);
        // O_TRUNC may have created or emptied it before failing; it is ours either way.
        // (When none was made, as in a folder that cannot be written, there is nothing to remove.)
        if (pathExists(temp)) abandon(ops, -1, temp, out);
        return out;
    }
    if (int e = writeAll(ops, fd, bytes)) {
        WriteOutcome out = failed("write", e);
        abandon(ops, fd, temp, out);
        return out;
    }
    if (flush != FlushPolicy::None) {
        if (int e = ops.flush(fd)) {
            WriteOutcome out = failed("flush", e);
            abandon(ops, fd, temp, out);
            return out;
        }
    }
    // Some file systems report a failed write-back only here.
    if (int e = ops.close(fd)) {
        WriteOutcome out = failed("close", e);
        abandon(ops, -1, temp, out);
        return out;
    }
    if (int e = ops.rename(temp, target)) {
        WriteOutcome out = failed("rename", e);
        abandon(ops, -1, temp, out);
        return out;
    }
    if (flush == FlushPolicy::FileAndFolder) {
        // The new content is in place already; only the durability of its name is in doubt.
        if (int e = flushFolder(ops, target)) return failed("flush folder", e);
    }
    return {};
}

WriteOutcome writeNewFile(const std::string& path, std::string_view bytes) {
    FileOps& ops = fileOps();
    int fd = -1;
    if (int e = ops.open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644, fd)) return failed("open", e);
    int e = writeAll(ops, fd, bytes);
    const char* step = "write";
    if (e == 0) {
        e = ops.flush(fd);
        step = "flush";
    }
    if (e != 0) {
        WriteOutcome out = failed(step, e);
        abandon(ops, fd, path, out);
        return out;
    }
    if (int c = ops.close(fd)) {
        WriteOutcome out = failed("close", c);
        abandon(ops, -1, path, out);
        return out;
    }
    return {};
}

WriteOutcome renameNoReplace(const std::string& from, const std::string& to) {
    // One writer holds the data folder (see InstanceLock), so nothing can appear
    // between this check and the rename.
    if (pathExists(to)) return failed("rename", EEXIST);
    if (int e = fileOps().rename(from, to)) return failed("rename", e);
    return {};
}

ReadOutcome readFile(const std::string& path, std::size_t maxBytes) {
    FileOps& ops = fileOps();
    ReadOutcome out;
    int fd = -1;
    if (int e = ops.open(path, O_RDONLY, 0, fd)) {
        out.exists = e != ENOENT;
        out.error = out.exists ? e : 0;
        return out;
    }
    out.exists = true;
    char buffer[64 * 1024];
    for (;;) {
        size_t got = 0;
        if (int e = ops.read(fd, buffer, sizeof buffer, got)) {
            out.error = e;
            break;
        }
        if (got == 0) break;
        if (out.bytes.size() + got > maxBytes) {
            out.error = EFBIG;
            break;
        }
        out.bytes.append(buffer, got);
    }
    ops.close(fd);
    if (out.error) out.bytes.clear();
    return out;
}

bool pathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace platform
