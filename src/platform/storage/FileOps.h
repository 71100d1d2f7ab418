// The handful of system calls the storage layer makes, behind one seam. The game
// always runs on the real ones; tests put a stand-in here that fails a chosen call
// (open, write, flush, rename, ...) with a chosen error, to prove that a failed write
// never damages what is already on disk.
//
// Every call returns 0 on success or an errno value (ENOSPC, EIO, ...) on failure.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class FileOps {
  public:
    virtual ~FileOps() = default;

    // --- Files ---
    virtual int open(const std::string& path, int flags, int mode, int& fd);   // open(2); fd set on success
    virtual int read(int fd, void* buffer, std::size_t size, std::size_t& got); // one read(2); got = 0 at the end
    virtual int write(int fd, const void* data, std::size_t size, std::size_t& written); // one write(2)
    virtual int flush(int fd);                                              // fsync(2): data and size on disk
    virtual int close(int fd);                                              // close(2)

    // --- Names ---
    virtual int rename(const std::string& from, const std::string& to);     // rename(2), replaces `to`
    virtual int unlink(const std::string& path);                            // unlink(2)
};

// The calls in use: the system's, unless a test installed its own.
FileOps& fileOps();
// Installs `ops` (nullptr: the system's again) and returns what was installed before.
FileOps* setFileOps(FileOps* ops);

// Installs a stand-in for the lifetime of the scope, then restores the previous one.
class ScopedFileOps {
  public:
    explicit ScopedFileOps(FileOps& ops) : previous_(setFileOps(&ops)) {}
    ~ScopedFileOps() { setFileOps(previous_); }
    ScopedFileOps(const ScopedFileOps&) = delete;
    ScopedFileOps& operator=(const ScopedFileOps&) = delete;

  private:
    FileOps* previous_;
};

} // namespace platform
